#include "form1.h"

#include "accessibility.h"
#include "app_icon.h"
#include "appearance.h"
#include "command_button.h"
#include "control_table.h"
#include "input_field.h"
#include "message_presenter.h"
#include "picture_box.h"
#include "result_announcer.h"
#include "result_label.h"

#include "calc/field_text.h"
#include "calc/network.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using controls::ControlSpec;
using controls::Kind;

QString captionOf(const ControlSpec& spec)
{
    // The ohm sign is "W" only in a real Symbol face; elsewhere it is written as itself.
    if (spec.face == controls::Face::Symbol8 && !appearance::hasSymbolFace())
        return QStringLiteral("[Ω]");
    return QString::fromUtf8(spec.caption);
}

QPushButton* makeButton(const ControlSpec& spec, QWidget* parent)
{
    auto* button = new CommandButton(captionOf(spec), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLineEdit* makeField(const ControlSpec& spec, QWidget* parent)
{
    auto* field = new InputField(parent);
    field->setAlignment(spec.alignment);
    field->setMaxLength(INT_MAX);
    return field;
}

// label, set up to show its caption.
QLabel* setUpLabel(QLabel* label, const ControlSpec& spec)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(captionOf(spec));
    label->setWordWrap(false);
    label->setAlignment(spec.alignment);
    label->setMargin(0);
    label->setIndent(0);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QLabel* makeResult(const ControlSpec& spec, QWidget* parent)
{
    QLabel* result = setUpLabel(new ResultLabel(parent), spec);
    result->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    result->setLineWidth(appearance::BORDER_WIDTH);
    return result;
}

// A new control as spec describes it, a child of parent, without its look yet.
QWidget* makeControl(const ControlSpec& spec, QWidget* parent)
{
    switch (spec.kind) {
    case Kind::Button:
        return makeButton(spec, parent);
    case Kind::Field:
        return makeField(spec, parent);
    case Kind::Label:
        return setUpLabel(new QLabel(parent), spec);
    case Kind::Result:
        return makeResult(spec, parent);
    case Kind::Picture:
        return new PictureBox(*spec.picture, parent);
    }
    return nullptr;
}

// The window's control called name; every name the window uses is in the table.
QWidget* controlNamed(const QWidget* window, const char* name)
{
    auto* widget = window->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!widget)
        qFatal("Form1: no control %s", name);
    return widget;
}

// Points member at the control called name, which is a W.
template <typename W> void bind(W*& member, const QWidget* window, const char* name)
{
    member = qobject_cast<W*>(controlNamed(window, name));
    if (!member)
        qFatal("Form1: control %s is not of its member's kind", name);
}

// Whether screen readers reach the window through AT-SPI (Linux and the other Unix desktops).
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
constexpr bool AT_SPI = true;
#else
constexpr bool AT_SPI = false;
#endif

// From Qt 6.8 on, the toolkit's AT-SPI bridge sends a control's new description with its text,
// and a screen reader speaks the new description of the focused control at once; before it, the
// change comes without its text and is not spoken. UI Automation (Windows) raises no event for a
// new description at all.
constexpr bool FOCUSED_DESCRIPTION_SPOKEN = AT_SPI && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// Sets a control's description without telling screen readers of the change: they read it anew
// when the focus next comes to the control.
void setDescriptionQuietly(QWidget* control, const QString& description)
{
    const QAccessible::UpdateHandler before =
        QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    control->setAccessibleDescription(description);
    QAccessible::installUpdateHandler(before);
}

// A field's text for the calculator, every code unit of it, however the toolkit would convert it.
std::string fieldText(const QLineEdit* field)
{
    const QString text = field->text();
    const QStringView units(text);
    return calc::FieldTextFromUtf16({units.utf16(), static_cast<std::size_t>(units.size())});
}

// The result field member points at.
ResultLabel* resultField(QLabel* member)
{
    auto* result = qobject_cast<ResultLabel*>(member);
    if (!result)
        qFatal("Form1: a result field is not a ResultLabel");
    return result;
}

QFont fontOf(const ControlSpec& spec)
{
    QFont font = appearance::fontFor(spec.face);
    // A field takes text of any length. The digits and signs a number is written with need no
    // shaping, and without it the toolkit lays out and paints a long text about twice as fast.
    if (spec.kind == Kind::Field)
        font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void applyLook(const ControlSpec& spec, QWidget* widget)
{
    widget->setObjectName(QString::fromLatin1(spec.name));
    widget->setGeometry(spec.geometry);
    widget->setFont(fontOf(spec));
    // Each control holds the whole fixed palette itself: a desktop theme's palette for a kind of
    // widget (fields, buttons) would otherwise win over the one it inherits from the window.
    QPalette palette = appearance::windowPalette();
    if (spec.fill == controls::Fill::White)
        palette.setColor(QPalette::Window, appearance::WHITE);
    if (spec.kind == Kind::Result || spec.kind == Kind::Picture)
        palette = appearance::borderedPalette(palette);
    widget->setPalette(palette);
    widget->setAutoFillBackground(spec.fill == controls::Fill::Teal ||
                                  spec.fill == controls::Fill::White);
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_presenter(std::make_unique<MessageBoxPresenter>())
{
    installAccessibleRoles();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(TITLE);
    setWindowIcon(assets::appIcon());
    setPalette(appearance::windowPalette());
    setAutoFillBackground(true);
    setFont(appearance::fontFor(controls::Face::Plain8));
    setGeometry(PLACE);
    setFixedSize(PLACE.size());

    buildControls();
    setAccessibleTexts();
    setFocusOrder();
    // After the controls, which stand first among the window's children in the table's order.
    m_announcer = new ResultAnnouncer(this); // NOLINT(cppcoreguidelines-prefer-member-initializer)

    connect(Command1, &QPushButton::clicked, this, &Form1::calculate);
    connect(Command2, &QPushButton::clicked, this, &Form1::clearFields);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

Form1::~Form1() = default;

void Form1::setMessagePresenter(std::unique_ptr<MessagePresenter> presenter)
{
    m_presenter = std::move(presenter);
}

void Form1::buildControls()
{
    for (const ControlSpec& spec : controls::CONTROLS)
        applyLook(spec, makeControl(spec, this));
    bind(Command1, this, "Command1");
    bind(Command2, this, "Command2");
    bind(Command3, this, "Command3");
    bind(Text1, this, "Text1");
    bind(Text2, this, "Text2");
    bind(Text3, this, "Text3");
    bind(Label1, this, "Label1");
    bind(Label2, this, "Label2");
    bind(Label3, this, "Label3");
    bind(Label4, this, "Label4");
    bind(Label5, this, "Label5");
    bind(Label6, this, "Label6");
    bind(Label8, this, "Label8");
    bind(Label9, this, "Label9");
    bind(Label10, this, "Label10");
    bind(Label16, this, "Label16");
    bind(Label17, this, "Label17");
    bind(Label18, this, "Label18");
    bind(Label19, this, "Label19");
    bind(Label20, this, "Label20");
    bind(Image1, this, "Image1");
    bind(Image2, this, "Image2");
}

void Form1::setAccessibleTexts()
{
    for (const controls::AccessibleSpec& spec : controls::ACCESSIBLE_TEXTS) {
        QWidget* widget = controlNamed(this, spec.name);
        if (spec.label)
            widget->setAccessibleName(QString::fromUtf8(spec.label));
        if (spec.description)
            widget->setAccessibleDescription(QString::fromUtf8(spec.description));
    }
    for (const controls::ResultSpec& spec : controls::RESULTS) {
        resultField(qobject_cast<QLabel*>(controlNamed(this, spec.name)))
            ->setQuantity(QString::fromUtf8(spec.quantity), QString::fromUtf8(spec.unit));
    }
}

void Form1::setFocusOrder()
{
    std::vector<const ControlSpec*> focusable;
    for (const ControlSpec& spec : controls::CONTROLS) {
        if (spec.focusOrder >= 0)
            focusable.push_back(&spec);
    }
    std::sort(focusable.begin(), focusable.end(), [](const ControlSpec* a, const ControlSpec* b) {
        return a->focusOrder < b->focusOrder;
    });
    for (std::size_t k = 1; k < focusable.size(); ++k) {
        QWidget::setTabOrder(controlNamed(this, focusable[k - 1]->name),
                             controlNamed(this, focusable[k]->name));
    }
    controlNamed(this, focusable.front()->name)->setFocus();
}

void Form1::calculate()
{
    const calc::CalcOutcome outcome =
        calc::Calculate(fieldText(Text1), fieldText(Text2), fieldText(Text3),
                        QLocale().decimalPoint().toStdString());
    if (outcome.resultsChanged) {
        resultField(Label3)->setResult(QString::fromStdString(outcome.lText));
        resultField(Label4)->setResult(QString::fromStdString(outcome.cText));
        // Each result as its field is named: quantity, number in words, unit.
        tellScreenReaders(Label3->accessibleName() + QStringLiteral(", ") +
                              Label4->accessibleName(),
                          outcome.message.has_value());
    }
    if (outcome.message)
        m_presenter->showMessage(this, QString::fromStdString(*outcome.message));
}

void Form1::tellScreenReaders(const QString& spoken, bool messageFollows)
{
    // "Calcola"'s description holds the latest results, so that asking where the focus is tells
    // them again. They are heard once when they come: as that description's change where a
    // screen reader speaks it (AT-SPI, with the focus on "Calcola"), as an announcement
    // elsewhere, wherever the focus is (from Qt 6.8 on, Windows screen readers hear it as a UI
    // Automation notification).
    if (FOCUSED_DESCRIPTION_SPOKEN && Command1->hasFocus() && !messageFollows) {
        // A screen reader passes over a new description equal to the last one it was told (Orca
        // 48 does, and an emptying told just before would not help: it drops a change that a
        // later one of the same control follows in its queue). The same results again are
        // announced instead. (The toolkit tells of a description set anew even when it is the
        // same text: that would be heard twice where a screen reader speaks each change.)
        if (Command1->accessibleDescription() != spoken)
            Command1->setAccessibleDescription(spoken);
        if (spoken == m_toldDescription)
            m_announcer->announce(spoken);
        m_toldDescription = spoken;
        return;
    }
    // A message box takes the focus first and gives it back to "Calcola", whose description is
    // then read anew.
    if (FOCUSED_DESCRIPTION_SPOKEN) {
        setDescriptionQuietly(Command1, spoken);
    } else {
        Command1->setAccessibleDescription(spoken);
    }
    m_announcer->announce(spoken);
}

void Form1::clearFields()
{
    // setText, unlike clear(), also drops the field's undo history: after a long paste that is
    // hundreds of megabytes, given back here rather than kept for an undo of the clearing.
    for (QLineEdit* field : {Text1, Text2, Text3})
        field->setText(QString());
    // setText, unlike QLabel::clear(), tells screen readers that the result's text changed: they
    // would otherwise keep reading the old one from what they hold of the window.
    for (QLabel* result : {Label3, Label4})
        resultField(result)->setResult(QString());
    // Nothing a screen reader can reach keeps the results the window no longer shows.
    Command1->setAccessibleDescription(QString());
    m_toldDescription.clear();
    m_announcer->clear();
}
