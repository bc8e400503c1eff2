#include "main/reports/frmPreview.h"

#include "common/Numbers.h"
#include "main/forms/Toolbar.h"
#include "main/reports/Delivery.h"
#include "main/reports/engine/PageView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>

namespace {

constexpr QSize OpeningSize{900, 760};

// Enter and the paging keys take the number and go back to the pages. A plain spin box would keep
// the keys, and count down at Page Down.
class NumberBox : public QSpinBox {
public:
    explicit NumberBox(PageView& view) : m_view(view) {}

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_PageUp &&
            key != Qt::Key_PageDown) {
            QSpinBox::keyPressEvent(event);
            return;
        }
        interpretText();
        m_view.setFocus();
        QCoreApplication::sendEvent(&m_view, event);
    }

    PageView& m_view;
};

QSpinBox* AddNumberBox(QToolBar& toolbar, PageView& view, const QString& name, const QString& caption,
                       int lowest, int highest)
{
    auto* label = new QLabel(caption);
    auto* box = new NumberBox(view);
    label->setBuddy(box);
    label->setContentsMargins(8, 0, 4, 0);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    box->setKeyboardTracking(false);
    box->setAlignment(Qt::AlignRight);
    toolbar.addWidget(label);
    toolbar.addWidget(box);
    return box;
}

QAction* AddTextButton(QToolBar& toolbar, const QString& key, const QString& caption)
{
    QAction* button = toolbar.addAction(caption);
    button->setObjectName(key);
    button->setIconText(caption); // or the button drops the access key
    return button;
}

} // namespace

void frmPreview::Open(AppForm& owner, std::shared_ptr<const Document> report, Qt::WindowState state)
{
    if (QApplication::activeModalWidget()) {
        frmPreview(owner, std::move(report), state).ShowModal();
        return;
    }
    auto* preview = new frmPreview(owner, std::move(report), state);
    connect(preview, &Form::Unloaded, preview, &QObject::deleteLater);
    preview->Show();
}

frmPreview::frmPreview(AppForm& owner, std::shared_ptr<const Document> report, Qt::WindowState state)
    : AppForm(owner), m_report(std::move(report)), m_openingState(state), m_view(new PageView(*m_report))
{
    setObjectName("frmPreview");
    setWindowTitle(m_report->Title);
    m_view->setAccessibleName(m_report->Title);
    setCentralWidget(m_view);
    AddStatusBar();

    QToolBar& toolbar = *AddToolbar(*this);
    QAction* print = AddToolButton(toolbar, "print", ToolPicture::Print, "Print Report");
    print->setShortcut(QKeySequence::Print);
    OnClick(print, [this] {
        PrintReport(*this, *m_report, AskForPrinter::Yes);
        ShowProgress({});
    });
    toolbar.addSeparator();
    AddPageControls(toolbar);
    toolbar.addSeparator();
    AddZoomControls(toolbar);
    toolbar.addSeparator();
    QAction* close = AddToolButton(toolbar, "return", ToolPicture::Return, "Return");
    close->setShortcut(Qt::Key_Escape);
    OnClick(close, [this] { Unload(); });
}

void frmPreview::Form_Load()
{
    resize(OpeningSize.boundedTo(screen()->availableSize()));
    CenterForm();
    setWindowState(m_openingState);
    m_view->setFocus();
}

void frmPreview::AddPageControls(QToolBar& toolbar)
{
    const int pages = m_report->PageCount();
    QAction* first = AddToolButton(toolbar, "movefirst", ToolPicture::MoveFirst, "First Page");
    QAction* prior = AddToolButton(toolbar, "moveprior", ToolPicture::MovePrior, "Previous Page");
    QSpinBox* number = AddNumberBox(toolbar, *m_view, "txtPage", "&Page", 1, pages);
    toolbar.addWidget(new QLabel(" of " + FormatCount(pages) + "  "));
    QAction* next = AddToolButton(toolbar, "movenext", ToolPicture::MoveNext, "Next Page");
    QAction* last = AddToolButton(toolbar, "movelast", ToolPicture::MoveLast, "Last Page");

    OnClick(first, [this] { m_view->GoToPage(1); });
    OnClick(prior, [this] { m_view->GoToPage(m_view->CurrentPage() - 1); });
    OnClick(next, [this] { m_view->GoToPage(m_view->CurrentPage() + 1); });
    OnClick(last, [this, pages] { m_view->GoToPage(pages); });
    connect(number, &QSpinBox::valueChanged, m_view, &PageView::GoToPage);

    const auto showPage = [=](int page) {
        const QSignalBlocker quiet(number);
        number->setValue(page);
        first->setEnabled(page > 1);
        prior->setEnabled(page > 1);
        next->setEnabled(page < pages);
        last->setEnabled(page < pages);
    };
    connect(m_view, &PageView::PageChanged, number, showPage);
    showPage(1);
}

void frmPreview::AddZoomControls(QToolBar& toolbar)
{
    QSpinBox* zoom =
        AddNumberBox(toolbar, *m_view, "txtZoom", "&Zoom", PageView::SmallestZoom, PageView::LargestZoom);
    zoom->setSuffix("%");
    zoom->setSingleStep(PageView::ZoomStep);
    zoom->setValue(m_view->Zoom());
    connect(zoom, &QSpinBox::valueChanged, m_view, &PageView::SetZoom);
    connect(m_view, &PageView::ZoomChanged, zoom, &QSpinBox::setValue);

    OnClick(AddTextButton(toolbar, "fitwidth", "Page &Width"), [this] { m_view->FitWidth(); });
    OnClick(AddTextButton(toolbar, "fitpage", "W&hole Page"), [this] { m_view->FitPage(); });
}
