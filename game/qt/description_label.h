// The play window's description (Label1): a light yellow panel in its fixed
// place whose text, when longer than the panel, scrolls inside it (wheel,
// the scroll bar that then shows at its right, or Up, Down, Page Up, Page
// Down, Home and End once it has the focus) instead of being cut off. It
// stays a QLabel: text() is the description as shown.
#pragma once

#include <QLabel>
#include <QTextDocument>

class QScrollBar;

namespace morvane::game::qt {

class DescriptionLabel : public QLabel {
    Q_OBJECT

  public:
    explicit DescriptionLabel(QWidget* parent);

    // Shows `text` from its top.
    void ShowText(const QString& text);

    // The scroll bar: hidden while the whole text fits.
    QScrollBar* ScrollBar() const { return bar_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Lays the text out for the room there is, with or without the bar.
    void Relayout();
    // Where the text is drawn: inside the border, clear of the bar.
    QRect TextArea(bool with_bar) const;

    QScrollBar* bar_;
    QTextDocument layout_;
};

}  // namespace morvane::game::qt
