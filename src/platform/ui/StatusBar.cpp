#include "platform/ui/StatusBar.h"

#include "platform/system/Clock.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/Form.h"
#include "platform/ui/LockKeys.h"

#include <QTimer>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_message(new ElidedLabel(this))
{
    setObjectName("StatusBar1");
    setSizeGripEnabled(false);
    setMinimumHeight(FromTwips(375));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    m_message->setContentsMargins(6, 0, 0, 0);
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(m_message, 1);
}

void StatusBar::AddIndicators(const Clock& clock)
{
    const auto addPanel = [this](const QString& text, int twips) {
        auto* panel = new QLabel(text, this);
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(FromTwips(twips));
        addPermanentWidget(panel);
        return panel;
    };
    const auto refresh = [&clock, num = addPanel("NUM", 530), caps = addPanel("CAPS", 570),
                          date = addPanel({}, 1000), time = addPanel({}, 880)] {
        const LockKeys keys = ReadLockKeys();
        num->setEnabled(keys.NumLock);
        caps->setEnabled(keys.CapsLock);
        date->setText(clock.Now().toString("MM/dd/yyyy"));
        time->setText(clock.Now().toString("h:mm AP"));
    };
    refresh();
    auto* timer = new QTimer(this);
    timer->callOnTimeout(this, refresh);
    timer->start(std::chrono::milliseconds(500));
}

void StatusBar::SetText(const QString& text)
{
    m_message->setText(text);
    m_message->repaint();
}

QString StatusBar::Text() const
{
    return m_message->text();
}
