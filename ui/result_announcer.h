#pragma once

#include <QWidget>

class QLabel;

// Tells a screen reader of new results without showing anything. From Qt 6.8 on, an
// announcement from the window; before it, this empty widget of no size, which screen readers
// see as a notification and present each time it is shown anew: its one label, sized so that a
// screen reader counts it as shown yet drawn nowhere inside a parent of no size, is what they
// speak and put on the braille line.
class ResultAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit ResultAnnouncer(QWidget* parent = nullptr);

    // Has a screen reader say text now.
    void announce(const QString& text);
    // Forgets the last text, saying nothing: a screen reader's review no longer finds it.
    void clear();

private:
    QLabel* m_text = nullptr;
};
