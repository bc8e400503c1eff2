// Sends a finished document to a PDF file or to a printer.
#pragma once

#include "main/reports/engine/Document.h"

class QWidget;

// A file that cannot be written, or a printer that is missing or refuses the job: something for the
// user to put right, and no reason to end the program.
struct OutputFailure {
    QString Message;
};

// The file appears, or replaces the one that was there, only once it is whole.
[[nodiscard]] std::optional<OutputFailure> WritePdf(const Document& document, const QString& path,
                                                    const PageProgress& progress = {});

[[nodiscard]] std::optional<OutputFailure> PrintOnDefaultPrinter(const Document& document,
                                                                 const PageProgress& progress = {});

// Asks for the printer and the pages first. Cancelling is no failure.
[[nodiscard]] std::optional<OutputFailure> PrintWithDialog(const Document& document, QWidget* parent,
                                                           const PageProgress& progress = {});
