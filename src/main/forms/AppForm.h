// What all windows of the main program share: the frame, the status bar, the Help menu and the way
// their fields behave.
#pragma once

#include "main/forms/Context.h"
#include "main/forms/TypeAhead.h"
#include "platform/ui/Form.h"

class StatusBar;

// The size that a window opens with.
enum class WindowStyle : int { AsDesigned = 0, Small = 1, Medium = 2, Large = 3 };

// One line of a window's table of fields.
struct Field {
    QWidget* Control = nullptr;
    QString Prompt;                      // shown in the status bar on entering it
    CompletionList* TypeAhead = nullptr; // the known values that a text box completes from
    Form::Handler OnLeave;               // not run while the field is locked
    bool SelectsText = true;             // on entering a text box
};

// What a save says when it meets an existing key; the DVD and MP3-folder windows say the second.
inline constexpr char AlreadyAddedMessage[] =
    "The record you are entering has already been added to the database";
inline constexpr char RecordExistsMessage[] = "This record already exists in the database.\n"
                                              "Either use another Name for your entry -or-\n"
                                              "Cancel this ADD And modify The original record";
inline constexpr char RecordDeletedMessage[] = "The record has been deleted by another user";

// Why the catalogue cannot be used until something is put right; empty for an error of another kind.
QString ObstacleIn(const Error& error);

class AppForm : public Form {
    Q_OBJECT

public:
    explicit AppForm(Context& context, Form* owner = nullptr);
    explicit AppForm(AppForm& owner) : AppForm(owner.App(), &owner) {}

    Context& App() const { return m_context; }
    Connection& DBConnection() const { return m_context.Catalogue.DBConnection(); }
    void WriteLog(const QString& text) { m_context.Log.WriteLog(text); }
    void Pause(std::chrono::milliseconds length);
    QDate Today() const { return m_context.Host.Clock.Today(); }

    // Shows and logs the message, and leaves it up long enough to be seen.
    void StatusMessage(const QString& message);
    // Shows how far a long job has come, without logging or waiting.
    void ShowProgress(const QString& message);

    // Enter moves on from each field, a combo box searches as the user types, and every change
    // reaches FieldChanged.
    void DeclareFields(const QList<Field>& fields);

    // On-leave rule: the text becomes MM/DD/YYYY; anything else is wiped with a beep.
    Handler DateRule(QWidget* textBox);

    // Runs work on the catalogue, which writes all or nothing, under the hourglass. Returns false, with
    // the user told why, when the catalogue cannot take it just now, someone else has deleted the
    // record or, given a message for that, its key exists already. Any other error passes.
    bool TryCatalogue(const Handler& work, const QString& duplicateMessage = {});

protected:
    // Sets the caption from the message title, the size and the status bar, and shows and connects
    // whichever of the standard help and web items the window has.
    void FormDecoration(WindowStyle style);
    // A status bar with only the message panel, for a window that is not decorated.
    StatusBar* AddStatusBar();
    // Puts the banner with the program's name and version above the window's contents.
    void ShowProgramDisplay();

    // Puts what an on-leave rule has made of the box's text in its place, with a beep when that wipes it.
    void PutTidied(QWidget* textBox, const QString& text);

    // A declared field has been changed, by the user or from code.
    virtual void FieldChanged() {}

    // A catalogue that is locked, full or out of reach, met anywhere in a command, stops only the command.
    bool Overcome(const Error& error) override;

private:
    void DeclareField(const Field& field);
    void Tell(const Error& error, const QString& message);
    bool KeyPressEnterTab(QWidget* control, const QKeyEvent& key);
    void SetUpHelpMenu();
    void rtnHelpContents();
    void OpenDocument(const QString& target);

    Context& m_context;
    StatusBar* m_statusBar = nullptr;
    ComboSearch m_comboSearch;
};
