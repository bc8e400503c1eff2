// A window's rows of the table FormFieldsDisabled: when each field is open, whether it is required,
// and how long its text may be.
#pragma once

#include "platform/data/Connection.h"

#include <QColor>
#include <QVariant>

class QWidget;

enum class FormMode : int { View = 0, Modify = 1, Add = 2, Empty = 4 };

inline constexpr QColor LockedBackColor(0xC1, 0xD8, 0xE6);
inline constexpr QColor EditBackColor(0xFF, 0xFF, 0xFF);
inline constexpr QColor HighlightBackColor(0xFF, 0xFF, 0xC0);

// When a field is open. An open field is white and required, or highlighted and optional.
enum class DisableOn : int {
    RequiredInEdit = 0,
    RequiredInModify = 1,
    RequiredInAdd = 2,
    Never = 3,
    OptionalInEdit = 4, // follows the window's own Enable
    OptionalInModify = 5,
    OptionalInAdd = 6,
    AlwaysRequired = 8,
    AlwaysOptional = 12,
    OnlyTabStop = 32,
};

enum class FieldState : int { Editable = 0, Locked = 3, Highlighted = 4, Hidden = 16 };

// Whether locked fields stay in the tab order.
enum class KeepTabStops : bool { No, Yes };

struct FieldRule {
    QString FieldName;
    ::DisableOn DisableOn = DisableOn::Never;
    int TabNumber = 0; // negative for every tab
    int FieldSequence = 0;
    std::optional<int> FieldSize; // without one, the field is never validated
    QString Description;
    QString ToolTipText;
};

// A field whose text cannot be saved, and what to tell the user.
struct FieldFault {
    QWidget* Control = nullptr;
    QString Message;
    bool StopsSave = true;
};

class FieldRules {
public:
    // Reads the rules of the window's name, and puts tool tips and lengths on its controls.
    void Load(Connection& control, QWidget& window);

    // Opens and locks the window's fields for that mode of that tab.
    void Apply(FormMode mode, int tab, bool enable, KeepTabStops keep) const;

    // Empties the fields of the tab.
    void Clear(int tab) const;

    // The faults of the tab's fields, in the order of their checks.
    QList<FieldFault> Validate(FormMode mode, int tab) const;

    // Notes what the fields hold now, and tells whether one has come to hold something else.
    void NoteContents();
    bool HasChanged(const QWidget* control) const;

    // What messages call the field.
    QString DescriptionOf(const QWidget* control) const;

private:
    struct RuledControl {
        QWidget* Control;
        qsizetype Rule; // the first that names it; -1 for none
    };

    QList<FieldRule> m_rules;
    QList<RuledControl> m_controls;
    QHash<const QWidget*, QVariant> m_notedContents;
};

// Sets one control, whatever its rule says, until the rules are applied again. Only an Editable field
// can be required; the colour shows the state.
void rtnEnableDisableField(QWidget* control, FieldState state, KeepTabStops keep = KeepTabStops::No);
