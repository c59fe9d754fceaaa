#pragma once

#include "pictures.h"

#include <QFont>
#include <QFrame>
#include <QSvgRenderer>

#include <span>

// A circuit picture inside a thin fixed border: the drawing at its natural size from a vector
// file, so it stays sharp at any scale factor, and its labels written in the window's own face.
// Screen readers see it as an image.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    // Width of the border on each side, in pixels.
    static constexpr int BORDER = 2;

    // A box showing the picture at path (assets::LOW_PASS_PICTURE or HIGH_PASS_PICTURE).
    explicit PictureBox(const char* path, QWidget* parent = nullptr);

    // The picture's own size, without the border.
    QSize pictureSize() const;

    // The face the labels are written in.
    QFont labelFont() const { return m_labelFont; }

    // The labels written on the picture.
    std::span<const assets::PictureLabel> labels() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
    std::span<const assets::PictureLabel> m_labels;
    QFont m_labelFont;
};
