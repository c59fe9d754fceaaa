#pragma once

#include <QFrame>
#include <QSvgRenderer>

// A circuit picture inside a thin fixed border, drawn at its natural size from a vector file, so
// it stays sharp at any scale factor. Screen readers see it as an image.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    // Width of the border on each side, in pixels.
    static constexpr int BORDER = 2;

    // A box showing the SVG file at path (a resource path such as ":/assets/low_pass.svg").
    explicit PictureBox(const QString& path, QWidget* parent = nullptr);

    // The picture's own size, without the border.
    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
};
