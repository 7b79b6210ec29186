// Draws the program's pictures (toolbar, check boxes, paper, splash, welcome
// picture, certificate ornaments, window icon) into the data folder given on
// the command line.  Run at build time.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A new QImage holds undefined pixels, so the fill is needed even for a transparent picture.
QImage NewImage(int w, int h, QColor fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Walks round the centre through 2 * points corners, taking the outer and inner radius in turn.
// With 5 points there are 10 corners 36 degrees apart: the first at -90 degrees on the outer
// radius, the next at -54 on the inner one.
QPainterPath Star(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // In painter coordinates y grows downward, so starting at -90 degrees makes the first tip
        // point straight up.
        const double a = -kPi / 2 + i * kPi / points;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The base is the middle of the figure's lower edge. At scale 1 the body is 14 wide and 10 high,
// and the head reaches 19.2 above the base, with a gap of 0.8 between the two. The painter is left
// without a pen and with this colour as its brush.
void Person(QPainter& p, QPointF base, double scale, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(base.x(), base.y() - 15 * scale), 4.2 * scale, 4.2 * scale);
    QPainterPath body;
    body.moveTo(base.x() - 7 * scale, base.y());
    body.quadTo(base.x() - 7 * scale, base.y() - 10 * scale, base.x(), base.y() - 10 * scale);
    body.quadTo(base.x() + 7 * scale, base.y() - 10 * scale, base.x() + 7 * scale, base.y());
    body.closeSubpath();
    p.drawPath(body);
}

// One 36 x 36 toolbar picture: a drawing above its one-word caption.
void ToolbarIcon(QPainter& p, int index, const QString& caption)
{
    // Paired with the restore at the end. Without it the shifts would add up: picture 2 would land
    // at 0 + 36 + 72 = 108 instead of 72.
    p.save();
    p.translate(index * 36, 0);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor dark(40, 40, 90);
    switch (index) {
    case 0: { // new: a sheet with a folded corner and a star
        QPainterPath sheet;
        sheet.moveTo(10, 3);
        sheet.lineTo(22, 3);
        sheet.lineTo(27, 8);
        sheet.lineTo(27, 25);
        sheet.lineTo(10, 25);
        sheet.closeSubpath();
        p.setPen(QPen(dark, 1));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setBrush(QColor(250, 200, 40));
        // The star spans x from 8 to 18 while the sheet starts at 10, so it sticks out over the
        // left edge.
        p.drawPath(Star(QPointF(13, 8), 5, 2.2, 5));
        break;
    }
    case 1: { // open: a folder
        p.setPen(QPen(QColor(120, 80, 10), 1));
        p.setBrush(QColor(240, 190, 70));
        p.drawRect(QRectF(6, 8, 12, 4));
        p.drawRect(QRectF(6, 10, 24, 15));
        p.setBrush(QColor(250, 215, 110));
        QPainterPath flap;
        flap.moveTo(9, 14);
        flap.lineTo(33, 14);
        flap.lineTo(30, 25);
        flap.lineTo(6, 25);
        flap.closeSubpath();
        // Drawn after the folder's back so that it covers the lower part and looks like the open
        // front.
        p.drawPath(flap);
        break;
    }
    case 2: // family: three people
        Person(p, QPointF(11, 25), 0.9, QColor(60, 110, 200));
        Person(p, QPointF(25, 25), 0.9, QColor(200, 70, 90));
        // Drawn last and one unit lower, so the small figure stands in front of the other two.
        Person(p, QPointF(18, 26), 0.65, QColor(60, 160, 80));
        break;
    case 3: { // plan: a calendar page
        p.setPen(QPen(dark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 5, 20, 20));
        p.setBrush(QColor(210, 50, 50));
        p.drawRect(QRectF(8, 5, 20, 5));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        // The dots run from (11, 13) to (24.5, 21), which keeps them below the red band that ends
        // at y = 10.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(11 + c * 4.5, 13 + r * 4));
        break;
    }
    case 4: { // jobs: a clipboard with ticks
        p.setPen(QPen(QColor(110, 70, 30), 1));
        p.setBrush(QColor(200, 150, 90));
        p.drawRoundedRect(QRectF(9, 4, 18, 22), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 7, 14, 17));
        p.setPen(QPen(QColor(20, 140, 40), 1.6));
        // Each tick is a short stroke down and a longer one up, 5 units below the one before. The
        // last reaches y = 22.5, still on the white sheet that ends at 24.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(12.5, 11 + i * 5), QPointF(14, 12.5 + i * 5));
            p.drawLine(QPointF(14, 12.5 + i * 5), QPointF(16.5, 9 + i * 5));
        }
        break;
    }
    case 5: { // costs: coins
        p.setPen(QPen(QColor(140, 100, 0), 1));
        // Each coin lies 3 to the right of and 5 above the last and overlaps it. The top one
        // starts at (15, 6), which is where the dollar sign is placed.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(245, 200, 50));
            p.drawEllipse(QRectF(9 + i * 3, 16 - i * 5, 16, 8));
        }
        p.setPen(QPen(QColor(140, 100, 0), 1.4));
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 6, QFont::Bold));
        p.drawText(QRectF(15, 5, 16, 8), Qt::AlignCenter, QStringLiteral("$"));
        break;
    }
    case 6: { // print: a printer
        p.setPen(QPen(dark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 3, 12, 9));
        p.setBrush(QColor(170, 170, 185));
        p.drawRoundedRect(QRectF(6, 11, 24, 10), 2, 2);
        p.setBrush(Qt::white);
        // Drawn over the printer's body so that the sheet seems to come out of it; the upper sheet
        // is drawn before the body and so goes in behind it.
        p.drawRect(QRectF(11, 18, 14, 8));
        p.setBrush(QColor(60, 200, 60));
        p.drawEllipse(QPointF(26, 14), 1.3, 1.3);
        break;
    }
    case 7: { // ideas: a light bulb
        QRadialGradient glow(QPointF(18, 11), 9);
        glow.setColorAt(0, QColor(255, 255, 200));
        glow.setColorAt(1, QColor(250, 210, 40));
        p.setPen(QPen(QColor(150, 120, 0), 1));
        p.setBrush(glow);
        p.drawEllipse(QPointF(18, 11), 7.5, 7.5);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(15, 18, 6, 6));
        p.setPen(QPen(QColor(250, 180, 0), 1));
        p.drawLine(QPointF(5, 11), QPointF(8, 11));
        p.drawLine(QPointF(28, 11), QPointF(31, 11));
        p.drawLine(QPointF(9, 3), QPointF(11, 5));
        p.drawLine(QPointF(27, 3), QPointF(25, 5));
        break;
    }
    case 8: { // web: a globe
        p.setPen(QPen(QColor(20, 80, 160), 1));
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(QPointF(18, 14), 10, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(18, 14), 4.5, 10);
        p.drawLine(QPointF(8, 14), QPointF(28, 14));
        // At 5.5 from the centre a circle of radius 10 is about 8.35 wide on each side, so lines
        // reaching 8 each way stay just inside the globe.
        p.drawLine(QPointF(10, 8.5), QPointF(26, 8.5));
        p.drawLine(QPointF(10, 19.5), QPointF(26, 19.5));
        break;
    }
    case 9: { // help: a question mark in a circle
        p.setPen(QPen(QColor(20, 90, 40), 1));
        p.setBrush(QColor(80, 180, 100));
        p.drawEllipse(QPointF(18, 14), 10, 10);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
        p.drawText(QRectF(8, 4, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 10: { // exit: a door with an arrow
        p.setPen(QPen(QColor(90, 50, 20), 1));
        p.setBrush(QColor(170, 110, 60));
        p.drawRect(QRectF(9, 3, 13, 22));
        p.setBrush(QColor(250, 220, 120));
        p.drawEllipse(QPointF(19, 15), 1.2, 1.2);
        p.setPen(QPen(QColor(200, 30, 30), 2.2));
        p.drawLine(QPointF(20, 14), QPointF(31, 14));
        p.drawLine(QPointF(31, 14), QPointF(27, 10));
        p.drawLine(QPointF(31, 14), QPointF(27, 18));
        break;
    }
    // An index outside 0 to 10 gets its caption but no drawing.
    default:
        break;
    }
    p.setPen(QColor(0, 0, 0));
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the caption the same height at any screen resolution, so it fits the
    // 10-pixel band under the drawing.
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(QRectF(0, 26, 36, 10), Qt::AlignHCenter | Qt::AlignVCenter, caption);
    p.restore();
}

// The width is 11 pictures of 36 pixels, 396 in all. The captions must stay in the order of the
// cases in ToolbarIcon, because the index alone ties a word to its drawing; another picture needs
// a wider image, a caption, a case and a higher loop limit.
QImage Toolbar()
{
    QImage image = NewImage(396, 36);
    QPainter p(&image);
    const char* captions[]
        = { "new", "open", "family", "plan", "jobs", "costs", "print", "ideas", "web", "help", "exit" };
    for (int i = 0; i < 11; ++i)
        ToolbarIcon(p, i, QString::fromLatin1(captions[i]));
    return image;
}

// The outlines start on half pixels so that a pen 1 wide fills whole pixels: centred on 2.5, it
// covers 2 to 3 and stays sharp under antialiasing.
QImage Box(bool bDone)
{
    QImage image = NewImage(17, 15, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (bDone) {
        p.setPen(QPen(QColor(10, 30, 120), 1));
        p.setBrush(QColor(40, 80, 210));
        p.drawRect(QRectF(2.5, 1.5, 12, 12));
        p.setPen(QPen(QColor(230, 20, 20), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4.5, 7.5), QPointF(7.5, 11));
        // The long stroke ends at x = 15.5, past the box's right edge at 14.5, so the tick breaks
        // out of the box.
        p.drawLine(QPointF(7.5, 11), QPointF(15.5, 1));
    } else {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(225, 225, 225));
        p.drawRect(QRectF(2.5, 1.5, 12, 12));
    }
    return image;
}

QImage Paper()
{
    QImage image = NewImage(100, 100, QColor(226, 218, 196));
    // The fixed seed gives the same grain on every run, so the picture does not change from build
    // to build.
    QRandomGenerator random(1234);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The upper bound is exclusive, so d runs from -8 to 8. The channels stay between 188
            // and 234 and need no clamping, and one d for all three changes the brightness while
            // leaving the tint nearly alone.
            const int d = static_cast<int>(random.bounded(17)) - 8;
            const QColor c(226 + d, 218 + d, 196 + d);
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

// Stands six figures on the lower edge of the area. The step is the width over 6.5 and the centres
// lie at 0.75 to 5.75 steps, which leaves equal margins: a width of 260 gives a step of 40 and
// centres from 30 to 230.
void Family(QPainter& p, QRectF area)
{
    const QColor colours[] = { QColor(60, 110, 200), QColor(200, 70, 90), QColor(60, 160, 80),
        QColor(230, 150, 40), QColor(140, 80, 170), QColor(40, 150, 160) };
    const double sizes[] = { 1.6, 1.6, 1.1, 1.0, 1.5, 1.2 };
    const double step = area.width() / 6.5;
    for (int i = 0; i < 6; ++i)
        Person(p, QPointF(area.left() + step * (i + 0.75), area.bottom()), sizes[i] * area.height() / 40.0,
            colours[i]);
}

// A sky from skyTop down to skyLow at horizon (a fraction of the height)
// over grass to the bottom of area.
void SkyAndGrass(QPainter& p, const QRect& area, QColor skyTop, QColor skyLow, double horizon)
{
    QLinearGradient sky(0, area.top(), 0, area.top() + area.height());
    sky.setColorAt(0, skyTop);
    sky.setColorAt(horizon, skyLow);
    // This stop sits just past the horizon, so the blue turns green within a hundredth of the
    // height, about 3 pixels on the splash, and reads as an edge. The horizon must stay below 0.99
    // to keep the stops in order.
    sky.setColorAt(horizon + 0.01, QColor(110, 180, 90));
    sky.setColorAt(1, QColor(70, 140, 60));
    p.fillRect(area, sky);
}

// A tree: its trunk and the crown's ellipse; the pen is left as it is (the
// pictures draw trees without one).
void Tree(QPainter& p, const QRectF& trunk, QPointF crown, double rx, double ry)
{
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(trunk);
    p.setBrush(QColor(50, 130, 50));
    p.drawEllipse(crown, rx, ry);
}

// Painted from back to front: sky, sun, tree, family, then the words and the frame, since each
// step covers what lies under it.
QImage Splash()
{
    QImage image = NewImage(423, 317);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    SkyAndGrass(p, image.rect(), QColor(110, 170, 235), QColor(200, 230, 250), 0.65);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 90));
    p.drawEllipse(QPointF(360, 55), 30, 30);
    // A tree with the family under it.
    Tree(p, QRectF(62, 120, 16, 90), QPointF(70, 110), 55, 45);
    // These side crowns rely on the green brush that Tree leaves set, so nothing may change the
    // brush in between.
    p.drawEllipse(QPointF(40, 130), 30, 25);
    p.drawEllipse(QPointF(100, 130), 30, 25);
    Family(p, QRectF(120, 170, 260, 45));
    p.setPen(QColor(20, 40, 100));
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 40, QFont::Bold));
    p.drawText(QRectF(0, 225, 423, 55), Qt::AlignCenter, QStringLiteral("Kinfold"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 275, 423, 30), Qt::AlignCenter, QStringLiteral("Plan your family reunion"));
    p.setPen(QPen(QColor(20, 40, 100), 3));
    // Without this the frame's rectangle would be filled with the last figure's colour and hide
    // the whole picture.
    p.setBrush(Qt::NoBrush);
    // Half the 3-wide pen falls on each side of the line, so an inset of 1.5 puts the frame
    // exactly on the outer 3 pixels: the right side runs from 420 to 423.
    p.drawRect(QRectF(1.5, 1.5, 420, 314));
    return image;
}

// The title comes last because the tree's crown reaches up to y = 25 and would otherwise cover
// part of the words.
QImage Welcome()
{
    QImage image = NewImage(200, 250);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    SkyAndGrass(p, image.rect(), QColor(120, 175, 235), QColor(210, 235, 250), 0.7);
    p.setPen(Qt::NoPen);
    Tree(p, QRectF(92, 90, 16, 90), QPointF(100, 80), 70, 55);
    Family(p, QRectF(10, 190, 180, 35));
    p.setPen(QColor(20, 40, 100));
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 20, QFont::Bold));
    p.drawText(QRectF(0, 8, 200, 30), Qt::AlignCenter, QStringLiteral("Kinfold"));
    return image;
}

// The tails are painted first so that the rosette hides their upper ends. The background stays
// transparent.
QImage Ribbon()
{
    QImage image = NewImage(200, 260);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 160));
    QPainterPath left;
    left.moveTo(70, 110);
    left.lineTo(40, 250);
    left.lineTo(65, 230);
    left.lineTo(85, 255);
    left.lineTo(105, 120);
    // The path is not closed by hand; filling closes it, and with no pen the missing side does not
    // show.
    p.drawPath(left);
    // The right tail mirrors the left one about the middle of the picture.
    p.drawPath(QTransform(-1, 0, 0, 1, 200, 0).map(left));
    // With 24 points and radii as close as 85 and 70, the star becomes a pleated edge.
    QPainterPath rosette = Star(QPointF(100, 90), 85, 70, 24);
    p.setBrush(QColor(40, 80, 190));
    p.drawPath(rosette);
    // The gradient's centre lies up and to the left of the disc's, which makes the gold look lit
    // from that side.
    QRadialGradient gold(QPointF(90, 80), 70);
    gold.setColorAt(0, QColor(255, 240, 150));
    gold.setColorAt(1, QColor(210, 160, 30));
    p.setBrush(gold);
    p.drawEllipse(QPointF(100, 90), 58, 58);
    p.setPen(QPen(QColor(150, 110, 10), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(100, 90), 50, 50);
    return image;
}

// The star is centred 5 below the middle because its lower tips reach only about 77 down while the
// top one reaches 95 up. It spans y from 10 to about 182.
QImage StarPicture()
{
    QImage image = NewImage(200, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient gold(QPointF(90, 85), 100);
    gold.setColorAt(0, QColor(255, 245, 160));
    gold.setColorAt(1, QColor(220, 160, 20));
    p.setPen(QPen(QColor(160, 110, 0), 3));
    p.setBrush(gold);
    p.drawPath(Star(QPointF(100, 105), 95, 40, 5));
    return image;
}

// Here the area is 14 high, so the largest figures get a scale of 0.56 and are about 7.8 wide,
// which fits the step of 8.6 between them.
QImage AppIcon()
{
    QImage image = NewImage(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 130, 50));
    p.drawEllipse(QPointF(32, 22), 26, 20);
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(QRectF(28, 36, 8, 14));
    Family(p, QRectF(4, 48, 56, 14));
    return image;
}

// Reports a failure and returns it instead of stopping, so the caller can go on with the next
// picture. The folder must exist already.
bool Save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 when the folder argument is missing, 1 when the folder or a picture could not be
// written, and 0 when all went well, so a build step can tell failure from success.
int main(int argc, char** argv)
{
    // Must exist before the first picture is drawn, because Qt needs the application object to use
    // fonts.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kinfold_artwork <data folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Also succeeds when the folder is already there, so the program can be run again over its
    // earlier output.
    if (!QDir().mkpath(folder))
        return 1;
    bool bOk = true;
    // Unlike &&, the &= always evaluates its right side, so a failed picture does not keep the
    // later ones from being written, and one failure still leaves bOk false.
    bOk &= Save(Toolbar(), folder, "toolbar.png");
    bOk &= Save(Box(true), folder, "boxdone.png");
    bOk &= Save(Box(false), folder, "boxopen.png");
    bOk &= Save(Paper(), folder, "paper.png");
    bOk &= Save(Splash(), folder, "splash.png");
    bOk &= Save(Welcome(), folder, "welcome.png");
    bOk &= Save(Ribbon(), folder, "ribbon.png");
    bOk &= Save(StarPicture(), folder, "star.png");
    bOk &= Save(AppIcon(), folder, "kinfold.png");
    return bOk ? 0 : 1;
}
