#pragma once

#include "pictures.h"

#include <QFont>
#include <QFrame>

#include <span>

// A circuit picture inside a thin fixed border, drawn at its natural size from its description,
// its straight lines on whole device pixels so that they stay sharp at any scale factor, and its
// labels written in the window's own face. Screen readers see it as an image.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    // A box showing picture, which outlives it (assets::LOW_PASS or HIGH_PASS).
    explicit PictureBox(const assets::Picture& picture, QWidget* parent = nullptr);

    // The picture shown.
    const assets::Picture& picture() const { return m_picture; }

    // The picture's own size, without the border.
    QSize pictureSize() const { return {m_picture.width, m_picture.height}; }

    // The face the labels are written in.
    QFont labelFont() const { return m_labelFont; }

    // The labels written on the picture.
    std::span<const assets::PictureLabel> labels() const { return m_picture.labels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const assets::Picture& m_picture;
    const assets::Strokes m_strokes;
    QFont m_labelFont;
};
