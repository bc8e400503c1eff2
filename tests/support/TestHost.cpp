#include "support/TestHost.h"

#include "platform/system/Paths.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <tuple>

#include <sys/xattr.h>

void FakeClock::Pause(std::chrono::milliseconds length)
{
    Time = Time.addMSecs(length.count());
    SystemClock().DoEvents();
}

bool FakeShell::Start(const QString& program, const QString&, Kin kin)
{
    Started << program;
    if (kin == Kin::Own)
        StartedOwn << program;
    return Works;
}

bool FakeShell::Open(const QString& target)
{
    Opened << target;
    return Works;
}

bool FakeShell::Compose(const Mail& mail)
{
    Mails << mail;
    return Works;
}

FakeDialogs::~FakeDialogs()
{
    for (const auto& [piece, answer] : m_boxes)
        ADD_FAILURE() << "No box said: " << piece;
    for (const QString& text : m_inputs)
        ADD_FAILURE() << "Nothing asked for: " << text;
}

Answer FakeDialogs::MsgBox(const QString& text, Box style, const QString& title)
{
    Shown << ShownBox{text, style, title};
    if (!m_boxes.empty() && text.contains(m_boxes.front().first)) {
        const Answer answer = m_boxes.front().second;
        m_boxes.pop_front();
        return answer;
    }
    if (Otherwise)
        return Otherwise(Shown.last());
    ADD_FAILURE() << "Unexpected box: " << text;
    return ButtonsOf(style) == Box::YesNo ? Answer::No : Answer::Cancel;
}

QString FakeDialogs::InputBox(const QString& prompt, const QString& title, const QString&)
{
    Shown << ShownBox{prompt, Box::OkCancel, title};
    return NextInput(prompt);
}

QString FakeDialogs::OpenFile(const FileRequest& request)
{
    FileRequests << request;
    return NextInput(request.Title);
}

QString FakeDialogs::NextInput(const QString& what)
{
    if (m_inputs.empty()) {
        if (!Otherwise)
            ADD_FAILURE() << "Unexpected question: " << what;
        return {};
    }
    const QString text = m_inputs.front();
    m_inputs.pop_front();
    return text;
}

QString HostTest::MakeFolder(const QString& name) const
{
    const QString path = temporary.filePath(name) + '/';
    QDir().mkpath(path);
    return path;
}

void WriteFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(FolderOf(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()) << path;
}

void WriteProgram(const QString& path, const QByteArray& contents)
{
    WriteFile(path, contents);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

bool GiveAnotherUser(const QString& path, mode_t mode, mode_t rights)
{
    constexpr quint32 NoOne = 0xFFFF'FFFF, User = 4003;
    const std::tuple<quint16, mode_t, quint32> entries[] = {
        {0x01, (mode >> 6) & 07, NoOne}, {0x02, rights, User},
        {0x04, (mode >> 3) & 07, NoOne}, {0x10, ((mode >> 3) | rights) & 07, NoOne},
        {0x20, mode & 07, NoOne},
    };
    QByteArray list(4, '\0');
    qToLittleEndian<quint32>(2, list.data());
    for (const auto& [tag, granted, id] : entries) {
        QByteArray entry(8, '\0');
        qToLittleEndian<quint16>(tag, entry.data());
        qToLittleEndian<quint16>(quint16(granted), entry.data() + 2);
        qToLittleEndian<quint32>(id, entry.data() + 4);
        list += entry;
    }
    return setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", list.constData(),
                    size_t(list.size()), 0) == 0;
}

QByteArray CoverPicture(QSize size, Qt::GlobalColor colour)
{
    QImage cover(size, QImage::Format_RGB32);
    cover.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(cover.save(&buffer, "JPEG"));
    return bytes;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

ErrorNumber ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& error) {
        return error.Number();
    }
    return {};
}
