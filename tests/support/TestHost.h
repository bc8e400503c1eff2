// Stand-ins for the machine: a clock that never sleeps, boxes that are answered from a queue, and a
// shell that only takes notes. The registry is real, in a temporary folder.
#pragma once

#include "platform/system/Host.h"
#include "support/Testing.h"

#include <QSize>
#include <QTemporaryDir>

#include <deque>

#include <sys/types.h>

struct FakeClock : Clock {
    QDateTime Now() const override { return Time; }
    // Takes no time, but delivers what a real pause would.
    void Pause(std::chrono::milliseconds length) override;

    QDateTime Time{QDate(2026, 3, 14), QTime(15, 9, 26)};
};

struct FakeShell : Shell {
    bool Start(const QString& program, const QString& folder, Kin kin) override;
    bool Open(const QString& target) override;
    bool Compose(const Mail& mail) override;
    QString SystemInformationProgram() const override { return {}; }

    QStringList Started;
    QStringList StartedOwn; // those of Started that were handed the program's secrets
    QStringList Opened;
    QList<Mail> Mails;
    bool Works = true;
};

// The test fails on a box that it did not expect, and on one that it expected in vain.
class FakeDialogs : public Dialogs {
public:
    struct ShownBox {
        QString Text;
        Box Style;
        QString Title;
    };

    ~FakeDialogs() override;

    // The next message box holds `piece`.
    void Expect(const QString& piece, Answer answer = Answer::Ok) { m_boxes.emplace_back(piece, answer); }
    // What the next input box or file dialog returns; an empty text cancels it.
    void ExpectInput(const QString& text) { m_inputs.push_back(text); }

    Answer MsgBox(const QString& text, Box style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& proposal) override;
    QString OpenFile(const FileRequest& request) override;
    QString SaveFile(const FileRequest& request) override { return OpenFile(request); }
    void Beep() override { ++Beeps; }

    QList<ShownBox> Shown; // input boxes too
    QList<FileRequest> FileRequests;
    int Beeps = 0;
    // When set, it answers the boxes that are not expected, and input that is not expected is cancelled.
    std::function<Answer(const ShownBox&)> Otherwise;

private:
    QString NextInput(const QString& what);

    std::deque<std::pair<QString, Answer>> m_boxes;
    std::deque<QString> m_inputs;
};

class HostTest : public testing::Test {
protected:
    QTemporaryDir temporary;
    // Exists, and ends with a separator.
    const QString folder = MakeFolder("Mes Disques Préférés");
    FakeClock clock;
    FakeDialogs dialogs;
    FakeShell shell;
    Registry registry{temporary.filePath("registry")};
    Lifetime lifetime;
    const Host host{clock, dialogs, shell, registry, lifetime};

    QString MakeFolder(const QString& name) const;
};

// Makes the file's folder as well.
void WriteFile(const QString& path, const QByteArray& contents);
// Likewise, with its run bit.
void WriteProgram(const QString& path, const QByteArray& contents);
QByteArray ReadFile(const QString& path);
// A small picture of one colour, as a JPEG file holds it: a cover.
QByteArray CoverPicture(QSize size = {8, 8}, Qt::GlobalColor colour = Qt::red);

// Gives the user 4003 `rights` to a file or folder through an access list, beside what `mode`, the
// rights that it has, gives; that user is then one of its group's class. False where the disk keeps no
// access lists.
bool GiveAnotherUser(const QString& path, mode_t mode, mode_t rights);

// The number of the Error that `work` throws; 0 when it throws none.
ErrorNumber ErrorOf(const std::function<void()>& work);
