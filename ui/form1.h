#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class MessagePresenter;
class PictureBox;
class ResultAnnouncer;

// The program's one window: three input fields, two result fields, two circuit pictures and the
// three commands "Calcola", "Azzera" and "Esci".
class Form1 : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    // The window's title, also the title of every message box.
    static inline const QString TITLE = QStringLiteral("Vendrel");

    // Where the window's client area first stands on the screen, and its fixed size.
    static constexpr QRect PLACE{100, 116, 617, 388};

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Replaces the presenter that shows messages (tests record them instead of opening boxes).
    void setMessagePresenter(std::unique_ptr<MessagePresenter> presenter);

    // The controls, named as the window's layout names them.
    QPushButton* Command1 = nullptr; // "Calcola"
    QPushButton* Command2 = nullptr; // "Azzera"
    QPushButton* Command3 = nullptr; // "Esci"
    QLineEdit* Text1 = nullptr;      // f in MHz
    QLineEdit* Text2 = nullptr;      // RL in ohm
    QLineEdit* Text3 = nullptr;      // Rs in ohm
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr; // result L in µH
    QLabel* Label4 = nullptr; // result C in pF
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    PictureBox* Image1 = nullptr; // low-pass network C, L, C
    PictureBox* Image2 = nullptr; // high-pass network L1, C1, L1

private:
    // Creates the table's controls, in its order, and points each member at its own.
    void buildControls();
    // Gives each control its accessible name and description from the table.
    void setAccessibleTexts();
    // The Tab key's order, from the table; the focus starts on the first.
    void setFocusOrder();

    // Click of "Calcola": checks the fields, shows the results, then the message if any.
    void calculate();
    // Has screen readers hear spoken, the new results, once, and keep it to tell again.
    void tellScreenReaders(const QString& spoken, bool messageFollows);
    // Click of "Azzera": empties the three fields and the two results.
    void clearFields();

    std::unique_ptr<MessagePresenter> m_presenter;
    // Results are labels, which never take the focus: screen readers hear of them through this.
    ResultAnnouncer* m_announcer = nullptr;
    // "Calcola"'s description as screen readers were last told it with a change.
    QString m_toldDescription;
};
