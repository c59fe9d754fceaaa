#include "picture_box.h"

#include <QPainter>

PictureBox::PictureBox(const QString& path, QWidget* parent) : QFrame(parent), m_renderer(path)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BORDER);
    setFocusPolicy(Qt::NoFocus);
}

QSize PictureBox::pictureSize() const
{
    return m_renderer.defaultSize();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_renderer.render(&painter, QRectF(QPointF(BORDER, BORDER), QSizeF(pictureSize())));
}
