#include "picture_box.h"

#include "appearance.h"

#include <QPainter>

PictureBox::PictureBox(const char* path, QWidget* parent)
    : QFrame(parent), m_renderer(QString::fromLatin1(path)), m_labels(assets::labelsOf(path)),
      m_labelFont(appearance::sansFamily())
{
    m_labelFont.setPixelSize(assets::LABEL_PIXELS);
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
    painter.setFont(m_labelFont);
    painter.setPen(Qt::black);
    for (const assets::PictureLabel& label : m_labels) {
        painter.drawText(QPoint(BORDER + label.x, BORDER + label.y),
                         QString::fromLatin1(label.text));
    }
}
