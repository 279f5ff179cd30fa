// The shared control builders on the offscreen platform: the layout font a
// window gets, frames with their caption on the top line, label alignment.
#include "shared/qt/controls.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "shared/qt/twips.h"

using morvane::shared::qt::FitLayoutFont;
using morvane::shared::qt::MakeBox;
using morvane::shared::qt::MakeFrame;
using morvane::shared::qt::MakeLabel;
using morvane::shared::qt::Twips;

namespace {

const QString kCaption = QStringLiteral("VarShowed:");

// The caption's width in pixels in the font a window with room to spare
// gets: the 8-point layout font.
int CaptionWidthAtEightPoints() {
    QWidget window;
    MakeLabel(&window, "Label1", kCaption, {0, 0, 15000, 255});
    FitLayoutFont(&window);
    return QFontMetrics(window.font()).horizontalAdvance(kCaption);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

  private slots:
    void layoutFontShrinksOnlyAsFarAsTheCaptionsNeed_data();
    void layoutFontShrinksOnlyAsFarAsTheCaptionsNeed();
    void frameKeepsItsCaptionOnItsTopLine();
    void labelTakesOnlyTheHorizontalAlignment_data();
    void labelTakesOnlyTheHorizontalAlignment();
    void boxHoldsLongValuesWhole();
};

void ControlsTest::layoutFontShrinksOnlyAsFarAsTheCaptionsNeed_data() {
    QTest::addColumn<int>("label_pixels");
    QTest::addColumn<bool>("word_wrap");
    QTest::addColumn<bool>("smaller_than_eight");
    QTest::addColumn<bool>("caption_fits");
    const int eight_points = CaptionWidthAtEightPoints();
    QTest::newRow("room to spare") << eight_points + 20 << false << false << true;
    QTest::newRow("exactly wide enough") << eight_points << false << false << true;
    QTest::newRow("two pixels short") << eight_points - 2 << false << true << true;
    // No size fits: the type stops at 6 points rather than vanish.
    QTest::newRow("hopeless") << 1 << false << true << false;
    // A word-wrapped label wraps instead; it never shrinks the type.
    QTest::newRow("word-wrapped") << 1 << true << false << false;
}

void ControlsTest::layoutFontShrinksOnlyAsFarAsTheCaptionsNeed() {
    QFETCH(int, label_pixels);
    QFETCH(bool, word_wrap);
    QFETCH(bool, smaller_than_eight);
    QFETCH(bool, caption_fits);
    QWidget window;
    // The label stands inside a frame: the frame's controls are measured,
    // and they take the window's font like every other control.
    QGroupBox* frame = MakeFrame(&window, "Frame1", "Header", {0, 0, 15000, 1500});
    QLabel* label = MakeLabel(frame, "Label1", kCaption, {0, 240, 0, 255});
    label->resize(label_pixels, label->height());
    label->setWordWrap(word_wrap);
    FitLayoutFont(&window);

    const qreal points = window.font().pointSizeF();
    QCOMPARE(points < 8, smaller_than_eight);
    QVERIFY(points >= 6);
    QCOMPARE(label->font(), window.font());
    QCOMPARE(frame->font(), window.font());
    const int caption_pixels = QFontMetrics(label->font()).horizontalAdvance(kCaption);
    QCOMPARE(caption_pixels <= label->contentsRect().width(), caption_fits);
    if (smaller_than_eight && caption_fits) {
        // Half a point larger would have cut the caption.
        QFont larger = window.font();
        larger.setPointSizeF(points + 0.5);
        QVERIFY(QFontMetrics(larger).horizontalAdvance(kCaption) > label->contentsRect().width());
    }
}

void ControlsTest::frameKeepsItsCaptionOnItsTopLine() {
    QWidget window;
    QGroupBox* frame = MakeFrame(&window, "Frame1", "Compass", {120, 120, 3015, 1815});
    FitLayoutFont(&window);
    QCOMPARE(frame->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(frame->title(), QStringLiteral("Compass"));
    QCOMPARE(frame->metaObject()->className(), "QGroupBox");
    QCOMPARE(frame->geometry(), QRect(Twips(120), Twips(120), Twips(3015), Twips(1815)));

    const QColor background(Qt::white);
    QImage image(frame->size(), QImage::Format_RGB32);
    image.fill(background);
    frame->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const int caption_height = QFontMetrics(frame->font()).height();
    const QRgb line = frame->palette().color(QPalette::Mid).rgb();
    // The top line runs through the caption's height, left of the caption
    // and on its right up to the far edge.
    QCOMPARE(image.pixel(2, caption_height / 2), line);
    QCOMPARE(image.pixel(image.width() - 3, caption_height / 2), line);
    // Below the caption, the place of a first row of controls 240 twips
    // down stays clear.
    for (int y = caption_height; y < Twips(240); ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (image.pixel(x, y) != background.rgb())
                QFAIL(qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
        }
    }
}

void ControlsTest::labelTakesOnlyTheHorizontalAlignment_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::newRow("left by default") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("right") << int(Qt::AlignRight) << int(Qt::AlignRight | Qt::AlignTop);
    QTest::newRow("centred, bottom ignored")
        << int(Qt::AlignHCenter | Qt::AlignBottom) << int(Qt::AlignHCenter | Qt::AlignTop);
}

void ControlsTest::labelTakesOnlyTheHorizontalAlignment() {
    QFETCH(int, asked);
    QFETCH(int, shown);
    QWidget window;
    QLabel* label =
        asked == 0 ? MakeLabel(&window, "Label1", "a<b>", {0, 0, 1215, 255})
                   : MakeLabel(&window, "Label1", "a<b>", {0, 0, 1215, 255}, Qt::Alignment(asked));
    QCOMPARE(int(label->alignment()), shown);
    // Captions are plain text, never markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("a<b>"));
}

void ControlsTest::boxHoldsLongValuesWhole() {
    QWidget window;
    QLineEdit* box = MakeBox(&window, "Text8", {0, 0, 3495, 285});
    const QString long_value(40000, QChar('x'));
    box->setText(long_value);
    QCOMPARE(box->text().size(), long_value.size());
}

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
