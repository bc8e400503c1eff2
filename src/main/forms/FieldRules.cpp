#include "main/forms/FieldRules.h"

#include "platform/system/Error.h"
#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListView>

#include <limits>

namespace {

constexpr char StateProperty[] = "fieldState";

// These are switched on and off; the others are locked and coloured.
bool IsSwitched(ControlKind kind)
{
    using enum ControlKind;
    return kind == Button || kind == CheckBox || kind == OptionButton || kind == Frame;
}

// The window's own controls, without those of the windows that it has opened or the parts of a combo box.
void CollectControls(const QWidget& parent, QList<QWidget*>& controls)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!child->objectName().isEmpty())
            controls << child;
        CollectControls(*child, controls);
    }
}

FieldRule RuleOf(const Row& row)
{
    if (row["DisableOn"].IsNull() || row["TabNumber"].IsNull())
        throw Error(ErrorNumber::InvalidUseOfNull, "Invalid use of Null");
    const Value& size = row["FieldSize"];
    return {.FieldName = row["FieldName"].Text(),
            .DisableOn = DisableOn(row["DisableOn"].Int()),
            .TabNumber = row["TabNumber"].Int(),
            .FieldSequence = row["FieldSequence"].Int(),
            .FieldSize = size.IsNull() ? std::nullopt : std::optional(size.Int()),
            .Description = row["Description"].Text(),
            .ToolTipText = row.Get("ToolTipText").Text()}; // older control databases lack the column
}

void SetState(QWidget* control, FieldState state, KeepTabStops keep)
{
    const bool isOpen = state == FieldState::Editable || state == FieldState::Highlighted;
    const ControlKind kind = KindOf(control);
    control->setProperty(StateProperty, int(state));
    if (IsSwitched(kind)) {
        control->setEnabled(isOpen);
    } else {
        SetLocked(control, !isOpen);
        SetBackColor(control, !isOpen                         ? LockedBackColor
                              : state == FieldState::Editable ? EditBackColor
                                                              : HighlightBackColor);
    }
    if (kind != ControlKind::Frame)
        SetTabStop(control, isOpen || keep == KeepTabStops::Yes);
}

// Nothing for a code that leaves the control alone.
std::optional<FieldState> StateFor(const FieldRule& rule, FormMode mode, int tab, bool enable)
{
    const bool isOwnTab = rule.TabNumber == tab;
    const bool modifies = mode == FormMode::Modify;
    const bool adds = mode == FormMode::Add;
    const auto required = [](bool isOpen) { return isOpen ? FieldState::Editable : FieldState::Locked; };
    const auto optional = [](bool isOpen) { return isOpen ? FieldState::Highlighted : FieldState::Locked; };
    switch (rule.DisableOn) {
    case DisableOn::RequiredInEdit:
        return required((modifies || adds) && isOwnTab);
    case DisableOn::RequiredInModify:
        return required(modifies);
    case DisableOn::RequiredInAdd:
        return required(adds && isOwnTab);
    case DisableOn::AlwaysRequired:
        return FieldState::Editable;
    case DisableOn::OptionalInEdit:
        return optional(enable && (isOwnTab || adds));
    case DisableOn::OptionalInModify:
        return optional(modifies);
    case DisableOn::OptionalInAdd:
        return optional(adds && isOwnTab);
    case DisableOn::AlwaysOptional:
        return FieldState::Highlighted;
    case DisableOn::Never:
        return FieldState::Locked;
    default:
        return std::nullopt;
    }
}

bool IsRequired(const FieldRule& rule, FormMode mode, const QWidget* control)
{
    if (mode != FormMode::Add && mode != FormMode::Modify)
        return false;
    const DisableOn ownCode = mode == FormMode::Add ? DisableOn::RequiredInAdd : DisableOn::RequiredInModify;
    const bool byCode = rule.DisableOn == ownCode || rule.DisableOn == DisableOn::RequiredInEdit ||
                        rule.DisableOn == DisableOn::AlwaysRequired;
    return byCode && control->isVisibleTo(control->window()) &&
           control->property(StateProperty) == int(FieldState::Editable);
}

std::optional<FieldFault> ErrorField(QWidget* control, bool required, const QString& description,
                                     int fieldSize)
{
    const auto unselected = [&](bool hasSelection) -> std::optional<FieldFault> {
        if (hasSelection || !required)
            return std::nullopt;
        const bool takesAn =
            !description.isEmpty() && QStringView(u"AEIOU").contains(description.front().toUpper());
        return FieldFault{control,
                          "Please select " + (takesAn ? QString("an ") : QString("a ")) + description};
    };
    switch (KindOf(control)) {
    case ControlKind::TextBox: {
        const QString text = FieldText(control).trimmed();
        if (required && text.isEmpty())
            return FieldFault{control, description + " is a required field"};
        if (text.size() > fieldSize)
            return FieldFault{control,
                              description + " must be " + QString::number(fieldSize) + " characters or less"};
        return std::nullopt;
    }
    case ControlKind::ComboBox:
        return unselected(static_cast<QComboBox*>(control)->currentIndex() >= 0);
    case ControlKind::ListBox:
        return unselected(static_cast<QListView*>(control)->currentIndex().isValid());
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Grid:
        return std::nullopt;
    default:
        return FieldFault{control, "Unable to Validate Data for " + ArrayName(control), false};
    }
}

void ClearControl(QWidget* control)
{
    const ControlKind kind = KindOf(control);
    if (kind == ControlKind::TextBox) {
        SetFieldText(control, {});
    } else if (kind == ControlKind::ComboBox) {
        static_cast<QComboBox*>(control)->setCurrentIndex(-1);
    } else if (kind == ControlKind::ListBox) {
        static_cast<QListView*>(control)->setCurrentIndex({});
    } else if (kind == ControlKind::CheckBox || kind == ControlKind::OptionButton) {
        // An exclusive button refuses to be unchecked.
        auto* button = static_cast<QAbstractButton*>(control);
        const bool isExclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(isExclusive);
    }
}

} // namespace

void FieldRules::Load(Connection& control, QWidget& window)
{
    m_rules.clear();
    for (const Row& row : control.Select("FormFieldsDisabled", {{"FormName", window.objectName()}}))
        m_rules << RuleOf(row);

    QList<QWidget*> controls;
    CollectControls(window, controls);
    m_controls.clear();
    for (QWidget* widget : controls) {
        const auto rule = std::ranges::find(std::as_const(m_rules), ArrayName(widget), &FieldRule::FieldName);
        if (rule == m_rules.cend()) {
            if (KindOf(widget) != ControlKind::Other)
                m_controls << RuledControl{widget, -1};
            continue;
        }
        m_controls << RuledControl{widget, rule - m_rules.cbegin()};
        if (widget->toolTip().isEmpty())
            widget->setToolTip(rule->ToolTipText);
        if (rule->FieldSize > 0)
            SetFieldSize(widget, *rule->FieldSize);
    }
}

void FieldRules::Apply(FormMode mode, int tab, bool enable, KeepTabStops keep) const
{
    for (const auto& [control, index] : m_controls) {
        const ControlKind kind = KindOf(control);
        if (kind == ControlKind::Other)
            continue;
        const bool applies = index >= 0 && (m_rules[index].TabNumber == tab || m_rules[index].TabNumber < 0);
        if (const auto state = applies ? StateFor(m_rules[index], mode, tab, enable) : std::nullopt) {
            SetState(control, *state, keep);
            continue;
        }
        if (!IsSwitched(kind))
            SetLocked(control, true);
        if (applies && m_rules[index].DisableOn == DisableOn::OnlyTabStop)
            SetTabStop(control, true);
    }
}

void FieldRules::Clear(int tab) const
{
    for (const auto& [control, index] : m_controls) {
        if (index >= 0 && m_rules[index].TabNumber == tab)
            ClearControl(control);
    }
}

QList<FieldFault> FieldRules::Validate(FormMode mode, int tab) const
{
    QList<FieldRule> rules = m_rules;
    std::ranges::stable_sort(rules, {}, &FieldRule::FieldSequence);
    QList<FieldFault> faults;
    for (const FieldRule& rule : std::as_const(rules)) {
        if (rule.TabNumber != tab || !rule.FieldSize)
            continue;
        for (const auto& [control, index] : m_controls) {
            if (index < 0 || m_rules[index].FieldName != rule.FieldName)
                continue;
            const bool required = IsRequired(rule, mode, control);
            // A stored text that the user leaves alone is saved as it is, however long.
            const int size = mode == FormMode::Modify && !HasChanged(control)
                                 ? std::numeric_limits<int>::max()
                                 : *rule.FieldSize;
            if (const auto fault = ErrorField(control, required, rule.Description, size))
                faults << *fault;
        }
    }
    return faults;
}

void FieldRules::NoteContents()
{
    for (const auto& [control, index] : std::as_const(m_controls))
        m_notedContents[control] = FieldContents(control);
}

bool FieldRules::HasChanged(const QWidget* control) const
{
    return FieldContents(control) != m_notedContents.value(control);
}

QString FieldRules::DescriptionOf(const QWidget* control) const
{
    const auto rule = std::ranges::find(m_rules, ArrayName(control), &FieldRule::FieldName);
    return rule == m_rules.end() ? ArrayName(control) : rule->Description;
}

void rtnEnableDisableField(QWidget* control, FieldState state, KeepTabStops keep)
{
    SetState(control, state, keep);
    control->setVisible(state != FieldState::Hidden);
}
