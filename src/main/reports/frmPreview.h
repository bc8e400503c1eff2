// The window that shows a report's pages.
#pragma once

#include "main/forms/AppForm.h"
#include "main/reports/engine/Document.h"

class PageView;
class QToolBar;

class frmPreview : public AppForm {
    Q_OBJECT

public:
    // Over a modal window the preview is modal too, and this returns when it has been closed.
    static void Open(AppForm& owner, std::shared_ptr<const Document> report, Qt::WindowState state);

private:
    frmPreview(AppForm& owner, std::shared_ptr<const Document> report, Qt::WindowState state);

    void Form_Load() override;
    void AddPageControls(QToolBar& toolbar);
    void AddZoomControls(QToolBar& toolbar);

    const std::shared_ptr<const Document> m_report;
    const Qt::WindowState m_openingState;
    PageView* m_view;
};
