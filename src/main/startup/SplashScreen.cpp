#include "main/startup/SplashScreen.h"

#include "common/Texts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

constexpr QSize PictureSize(560, 300);

QLabel* MakeLabel(const QString& name, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet("color: white");
    return label;
}

} // namespace

SplashScreen::SplashScreen(Context& context) : AppForm(context)
{
    setObjectName("SplashScreen");
    setWindowFlag(Qt::FramelessWindowHint);
}

void SplashScreen::Form_Load()
{
    auto* picture = new QLabel;
    picture->setObjectName("imgBackground");
    picture->setPixmap(QIcon(":/pictures/splash.svg").pixmap(PictureSize));
    picture->setFixedSize(PictureSize);
    setCentralWidget(picture);

    const ProgramFacts& facts = App().Facts;
    QFont large("Comic Sans MS", 28, QFont::Bold);
    large.setStyleHint(QFont::SansSerif);
    auto* column = new QVBoxLayout(picture);
    column->setContentsMargins(30, 0, 30, 40);
    column->addStretch();
    column->addWidget(MakeLabel("SubTitle", facts.ProgramTitle + ' ', large));
    column->addWidget(
        MakeLabel("CompanyName", CompanyCaption(facts.CompanyName), QFont(font().family(), 12)));
    FormDecoration(WindowStyle::AsDesigned);
}

void SplashScreen::WaitUntilPainted()
{
    constexpr int Attempts = 50;
    for (int attempt = 0; attempt < Attempts && !windowHandle()->isExposed(); ++attempt)
        Pause(10ms);
    Pause({});
}
