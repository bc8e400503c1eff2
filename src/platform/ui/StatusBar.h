// A window's status bar: the message panel and, on request, the lock keys, the date and the time.
#pragma once

#include <QStatusBar>

class Clock;
class ElidedLabel;

class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent);

    void AddIndicators(const Clock& clock);

    // Painted at once.
    void SetText(const QString& text);
    QString Text() const;

private:
    ElidedLabel* m_message;
};
