#include "result_label.h"

#include "appearance.h"
#include "spoken_words.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor); // selectable text
}

void ResultLabel::setQuantity(const QString& quantity, const QString& unit)
{
    m_quantity = quantity;
    m_unit = unit;
}

void ResultLabel::setResult(const QString& shown)
{
    // The name first: with no name of its own, the label tells screen readers of its new text,
    // which then is their name of it.
    setAccessibleName(spoken::resultName(m_quantity, shown, m_unit, QLocale()));
    setText(shown);
}

void ResultLabel::mousePressEvent(QMouseEvent* event)
{
    // One selection at a time: starting one here ends the other result field's.
    if (parentWidget()) {
        for (auto* other : parentWidget()->findChildren<ResultLabel*>(Qt::FindDirectChildrenOnly)) {
            if (other != this && other->hasSelectedText())
                other->setSelection(0, 0);
        }
    }
    QLabel::mousePressEvent(event);
}

QMenu* ResultLabel::createContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setPalette(appearance::lightPalette());
    QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"));
    copy->setObjectName(QStringLiteral("copy"));
    copy->setEnabled(!text().isEmpty());
    connect(copy, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
    });
    QAction* all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"));
    all->setEnabled(!text().isEmpty());
    connect(all, &QAction::triggered, this, [this] { setSelection(0, int(text().size())); });
    return menu;
}

void ResultLabel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
