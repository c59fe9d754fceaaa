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

#include "calc/network.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using controls::ControlSpec;

QString captionOf(const ControlSpec& spec)
{
    // The ohm sign is "W" only in a real Symbol face; elsewhere it is written as itself.
    if (spec.face == controls::Face::Symbol8 && !appearance::hasSymbolFace())
        return QStringLiteral("[Ω]");
    return QString::fromUtf8(spec.caption);
}

QWidget* createButton(const ControlSpec& spec, QWidget* parent)
{
    auto* button = new CommandButton(captionOf(spec), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QWidget* createTextField(const ControlSpec& spec, QWidget* parent)
{
    auto* field = new InputField(parent);
    field->setAlignment(spec.alignment);
    field->setMaxLength(INT_MAX);
    return field;
}

QWidget* createLabel(const ControlSpec& spec, QWidget* parent)
{
    // A label with a fixed border shows a result.
    const bool result = spec.border == controls::Border::Fixed;
    auto* label = result ? new ResultLabel(parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(captionOf(spec));
    label->setWordWrap(false);
    label->setAlignment(spec.alignment);
    label->setMargin(0);
    label->setIndent(0);
    if (result) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(PictureBox::BORDER);
    }
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QWidget* createControl(const ControlSpec& spec, QWidget* parent)
{
    switch (spec.kind) {
    case controls::Kind::Button:
        return createButton(spec, parent);
    case controls::Kind::TextField:
        return createTextField(spec, parent);
    case controls::Kind::Label:
        return createLabel(spec, parent);
    case controls::Kind::Picture:
        break;
    }
    return new PictureBox(QString::fromUtf8(spec.caption), parent);
}

QFont fontOf(const ControlSpec& spec)
{
    QFont font = appearance::fontFor(spec.face);
    // A field takes text of any length. The digits and signs a number is written with need no
    // shaping, and without it the toolkit lays out and paints a long text about twice as fast.
    if (spec.kind == controls::Kind::TextField)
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
    if (spec.border == controls::Border::Fixed)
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
    appearance::installFontSubstitutes();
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
    setFocusOrder();
    m_announcer = new ResultAnnouncer(this);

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
        applyLook(spec, createControl(spec, this));
    for (const controls::AccessibleSpec& spec : controls::ACCESSIBLE_TEXTS) {
        auto* widget = findChild<QWidget*>(QString::fromLatin1(spec.name));
        if (spec.label)
            widget->setAccessibleName(QString::fromUtf8(spec.label));
        if (spec.description)
            widget->setAccessibleDescription(QString::fromUtf8(spec.description));
    }

    const auto child = [this](auto*& member, const char* name) {
        member = findChild<std::remove_reference_t<decltype(*member)>*>(QString::fromLatin1(name));
        Q_ASSERT(member);
    };
    child(Command1, "Command1");
    child(Command2, "Command2");
    child(Command3, "Command3");
    child(Text1, "Text1");
    child(Text2, "Text2");
    child(Text3, "Text3");
    child(Label1, "Label1");
    child(Label2, "Label2");
    child(Label3, "Label3");
    child(Label4, "Label4");
    child(Label5, "Label5");
    child(Label6, "Label6");
    child(Label8, "Label8");
    child(Label9, "Label9");
    child(Label10, "Label10");
    child(Label16, "Label16");
    child(Label17, "Label17");
    child(Label18, "Label18");
    child(Label19, "Label19");
    child(Label20, "Label20");
    child(Image1, "Image1");
    child(Image2, "Image2");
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
        QWidget::setTabOrder(findChild<QWidget*>(QString::fromLatin1(focusable[k - 1]->name)),
                             findChild<QWidget*>(QString::fromLatin1(focusable[k]->name)));
    }
    findChild<QWidget*>(QString::fromLatin1(focusable.front()->name))->setFocus();
}

void Form1::calculate()
{
    const calc::CalcOutcome outcome =
        calc::Calculate(Text1->text().toStdString(), Text2->text().toStdString(),
                        Text3->text().toStdString(), QLocale().decimalPoint().toStdString());
    if (outcome.resultsChanged) {
        const QString lText = QString::fromStdString(outcome.lText);
        const QString cText = QString::fromStdString(outcome.cText);
        Label3->setText(lText);
        Label4->setText(cText);
        m_announcer->announce(QString::fromUtf8(controls::SPOKEN_RESULTS).arg(lText, cText));
    }
    if (outcome.message)
        m_presenter->showMessage(this, QString::fromStdString(*outcome.message));
}

void Form1::clearFields()
{
    // setText, unlike clear(), also drops the field's undo history: after a long paste that is
    // hundreds of megabytes, given back here rather than kept for an undo of the clearing.
    for (QLineEdit* field : {Text1, Text2, Text3})
        field->setText(QString());
    for (QLabel* result : {Label3, Label4})
        result->clear();
}
