#include "picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

QAccessibleInterface* pictureAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

PictureBox::PictureBox(const QString& path, QWidget* parent)
    : QFrame(parent)
    , m_renderer(path)
{
    installAccessibleFactory();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BORDER);
    setFocusPolicy(Qt::NoFocus);
}

QSize PictureBox::pictureSize() const { return m_renderer.defaultSize(); }

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_renderer.render(&painter, QRectF(QPointF(BORDER, BORDER), QSizeF(pictureSize())));
}
