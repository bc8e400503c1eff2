// Runs a design on a real catalogue and reads its PDF file back.
#pragma once

#include "main/reports/designs/BuildReport.h"
#include "main/reports/engine/Layout.h"
#include "main/reports/engine/Output.h"
#include "support/DatabaseTest.h"
#include "support/PdfFile.h"

#include <QDir>

class DesignTest : public DatabaseTest {
protected:
    Document Run(ReportNumber number, const QString& key = {})
    {
        const auto design = BuildReport({number, "My Report", key, clock.Today()}, {Db(), pictures, folder});
        Document document = Layout::Run(*design);
        closingMessage = design->ClosingMessage;
        return document;
    }

    PdfFile Print(ReportNumber number, const QString& key = {})
    {
        const QString path = folder + "report.pdf";
        EXPECT_FALSE(WritePdf(Run(number, key), path));
        return PdfFile(path);
    }

    // Whatever its name says, the file is a PNG.
    void AddPicture(const QString& name, const QColor& colour, QSize size = {40, 40})
    {
        QDir(folder).mkpath("Graphics");
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder + name, "PNG"));
    }

    Pictures pictures{folder};
    QString closingMessage;
};
