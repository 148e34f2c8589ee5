// End to end: the built orvel2 on a real X server of its own (Xvfb), worked
// through its keys and menus with xdotool, checked on screenshots. Every
// wait is bounded; the display is never inherited.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/picture_match.h"

#ifndef ORVEL2_EXE
#error "ORVEL2_EXE must name the program under test"
#endif

namespace {

constexpr int kWaitMs = 60000;

// Asks whether the condition holds until it does, for at most kWaitMs; the
// last answer.
template <class Condition>
bool eventually(Condition holds) {
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (clock.elapsed() >= kWaitMs) return false;
        QThread::msleep(100);
    }
    return true;
}

// Runs a helper program to its end (at most kWaitMs) and returns its output.
QString run(const QString& program, const QStringList& args, const QString& display,
            int* exitCode = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(kWaitMs)) {
        p.kill();
        p.waitForFinished(1000);
    }
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Luminance 0..255.
int grey(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// Columns of dark (text) pixels in a strip of the image.
int darkColumns(const QImage& img, const QRect& strip, int& firstX, int& lastX) {
    int count = 0;
    firstX = -1;
    lastX = -1;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        bool dark = false;
        for (int y = strip.top(); y <= strip.bottom() && !dark; ++y)
            dark = grey(img.pixel(x, y)) < 90;
        if (!dark) continue;
        ++count;
        if (firstX < 0) firstX = x;
        lastX = x;
    }
    return count;
}

// The share (0..1) of pixels in the rectangle within `tolerance` of `colour`.
double share(const QImage& img, const QRect& r, QRgb colour, int tolerance = 8) {
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (std::abs(qRed(c) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(c) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(c) - qBlue(colour)) <= tolerance)
                ++hits;
        }
    }
    return double(hits) / double(r.width() * r.height());
}

class EndToEnd : public ::testing::Test {
protected:
    QProcess xvfb;
    QProcess app;
    QString display;
    QTemporaryDir home;
    QString windowId;
    QRect window;

    void SetUp() override {
        // -displayfd: Xvfb picks a free display and writes its number.
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted(kWaitMs)) << "Xvfb does not start";
        QByteArray number;
        for (int i = 0; i < 100 && !number.contains('\n'); ++i) {
            xvfb.waitForReadyRead(100);
            number += xvfb.readAllStandardOutput();
        }
        ASSERT_TRUE(number.contains('\n')) << "Xvfb names no display";
        display = ":" + QString::fromLatin1(number.trimmed());
    }

    void TearDown() override {
        for (QProcess* p : {&app, &xvfb}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    void startProgram() {
        // The rest of the environment is the test's own: a sanitizer build
        // hands the program its options and suppressions (TSAN_OPTIONS ...).
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");  // the tests' offscreen platform is not for this run
        env.remove("XAUTHORITY");
        env.insert("DISPLAY", display);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home.path());
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(ORVEL2_EXE, {"--ignored", "argument"});
        ASSERT_TRUE(app.waitForStarted(kWaitMs));
    }

    // Waits until the visible window with this exact title exists.
    QString waitForWindow(const QString& title) {
        return run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"},
                   display)
            .split('\n')
            .first();
    }

    bool waitForTitle(const QString& title) {
        return eventually([&] {
            return run("xdotool", {"getwindowname", windowId}, display) == title;
        });
    }

    // The main window, focused; its id and geometry.
    void findMainWindow() {
        windowId = waitForWindow("orvel2");
        ASSERT_FALSE(windowId.isEmpty()) << "no window titled orvel2";
        run("xdotool", {"windowfocus", "--sync", windowId}, display);
        const QStringList geometry =
            run("xdotool", {"getwindowgeometry", "--shell", windowId}, display).split('\n');
        QMap<QString, int> g;
        for (const QString& line : geometry)
            g[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        window = QRect(g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]);
        ASSERT_GT(window.width(), 300);
        ASSERT_GT(window.height(), 200);
    }

    // Keys in turn, separated by blanks: "alt+o Down Return".
    // A command of the File menu by its keys, as the user chooses it.
    void fileMenu(const QString& keys) {
        key("alt+f");
        QThread::msleep(300);
        key(keys);
    }
    // File, Exit: the program ends normally.
    void exitViaFileMenu() {
        fileMenu("x");
        ASSERT_TRUE(app.waitForFinished(kWaitMs)) << "orvel2 did not exit";
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
    }

    void key(const QString& keys) {
        run("xdotool", QStringList{"key"} + keys.split(' ', Qt::SkipEmptyParts), display);
    }
    // A click at a point of the main window.
    void click(const QPoint& p) {
        const QPoint at = window.topLeft() + p;
        run("xdotool",
            {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"},
            display);
    }

    // The whole screen.
    QImage screen() {
        const QString file = home.filePath("shot.png");
        QFile::remove(file);
        run("import", {"-window", "root", file}, display);
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }
    // The main window.
    QImage screenshot() { return screen().copy(window); }

    // Screenshots of the main window (or of the whole screen), taken until
    // one shows what `shows` looks for, for at most kWaitMs; the last one.
    template <class Condition>
    QImage waitForShot(Condition shows, bool wholeScreen = false) {
        QImage shot;
        eventually([&] {
            shot = wholeScreen ? screen() : screenshot();
            return shows(shot);
        });
        return shot;
    }
    // The main window once it has stopped changing: the same in three
    // screenshots in a row and for two seconds at least (a window running
    // slow changes every second).
    QImage settledShot() {
        QImage last = screenshot();
        QElapsedTimer sameFor;
        sameFor.start();
        int same = 1;
        bool settled = false;
        const QImage shot = waitForShot([&](const QImage& shot) {
            if (shot != last) {
                sameFor.restart();
                same = 0;
            }
            last = shot;
            return settled = ++same >= 3 && sameFor.elapsed() >= 2000;
        });
        EXPECT_TRUE(settled) << "the screen does not settle";
        return shot;
    }
    // The main window once it shows something else than `before` and has
    // stopped changing.
    QImage changedAndSettledShot(const QImage& before) {
        waitForShot([&](const QImage& shot) { return shot != before; });
        return settledShot();
    }
};

// What the main window shows when it has just started, measured on a
// screenshot of it.
struct FirstLook {
    int menuColumns = 0;                      // dark columns in the menu bar
    QRgb workspace = 0;                       // the client area's centre
    double emptyShare = 0;                    // of the client area in the workspace colour
    int standOut = 0;                         // pixels of the toolbar's buttons off its background
    int messageFirst = -1, messageWidth = 0;  // the message pane's text
    int indicatorColumns = 0;                 // dark columns of the indicators

    FirstLook() = default;
    FirstLook(const QImage& shot, const QRect& client, const QRect& indicators) {
        int first = 0, last = 0;
        menuColumns = darkColumns(shot, QRect(0, 2, 200, 18), first, last);
        workspace = shot.pixel(client.center());
        emptyShare = share(shot, client, workspace, 2);
        // The two buttons stand out of the toolbar's background (the second
        // image is dark), whatever their enabled state.
        const QRect toolbar(0, 22, 120, 28);
        const int barGrey = grey(shot.pixel(toolbar.right() + 80, toolbar.center().y()));
        for (int y = toolbar.top(); y <= toolbar.bottom(); ++y) {
            for (int x = toolbar.left(); x <= toolbar.right(); ++x)
                standOut += std::abs(grey(shot.pixel(x, y)) - barGrey) > 60;
        }
        darkColumns(shot, QRect(0, shot.height() - 18, shot.width() / 2, 14), first, last);
        messageFirst = first;
        messageWidth = last - first;
        indicatorColumns = darkColumns(shot, indicators, first, last);
    }
    bool AsExpected() const {
        return menuColumns >= 30 && emptyShare > 0.99 && grey(workspace) < 230 && standOut >= 100 &&
               messageFirst >= 0 && messageFirst < 20 && messageWidth > 15 && messageWidth < 70 &&
               indicatorColumns == 0;
    }
};

TEST_F(EndToEnd, StartsShowsTheMainWindowOpensAndClosesAWindowAndExits) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(findMainWindow());

    // The main window: menu bar with text, toolbar, an empty grey client
    // area and a status bar whose message pane holds one short word, and no
    // indicator. Screenshots until it shows all that (a window not yet
    // painted shows none of it).
    const QRect client(window.width() / 4, window.height() / 4, window.width() / 2,
                       window.height() / 2);
    const QRect indicators(window.width() - 200, window.height() - 18, 180, 14);
    FirstLook look;
    waitForShot([&](const QImage& shot) {
        look = FirstLook(shot, client, indicators);
        return look.AsExpected();
    });
    EXPECT_GE(look.menuColumns, 30) << "no menu texts";
    EXPECT_GT(look.emptyShare, 0.99) << "client area not empty";
    EXPECT_LT(grey(look.workspace), 230) << "client area not the workspace colour";
    EXPECT_GE(look.standOut, 100) << "no toolbar buttons";
    EXPECT_GE(look.messageFirst, 0) << "empty status bar";
    EXPECT_LT(look.messageFirst, 20);
    EXPECT_GT(look.messageWidth, 15) << "status text too short for Ready";
    EXPECT_LT(look.messageWidth, 70) << "status text too long for Ready";
    EXPECT_EQ(look.indicatorColumns, 0) << "an indicator shows while its key is off";
    const QRgb workspace = look.workspace;

    // Caps Lock on: its indicator pane shows "CAP"; off again: blank.
    int first = 0, last = 0;
    key("Caps_Lock");
    const auto capShown = [&](const QImage& s) {
        return darkColumns(s, indicators, first, last) > 8;
    };
    EXPECT_TRUE(eventually([&] { return capShown(screenshot()); })) << "no CAP indicator";
    key("Caps_Lock");
    EXPECT_TRUE(eventually([&] { return !capShown(screenshot()); }))
        << "the CAP indicator stays after Caps Lock is off";

    // Ctrl+N: an "Untitled" window with a white view inside the client area.
    key("ctrl+n");
    EXPECT_TRUE(waitForTitle("orvel2 - Untitled"));
    EXPECT_TRUE(eventually([&] { return share(screenshot(), client, qRgb(255, 255, 255)) > 0.5; }))
        << "no white view";

    // Ctrl+F4 closes it again.
    key("ctrl+F4");
    EXPECT_TRUE(waitForTitle("orvel2"));
    EXPECT_TRUE(eventually([&] { return share(screenshot(), client, workspace, 2) > 0.99; }))
        << "the window did not go";

    // File, Exit through the menu's keys.
    ASSERT_NO_FATAL_FAILURE(exitViaFileMenu());
    QFile profile(home.filePath("config/orvel2.ini"));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly)) << "no profile written";
    EXPECT_EQ(profile.readAll(), QByteArray("[Recent File List]\n"));
}

// The bounding box of the pixels within `tolerance` of `colour`.
QRect boxOf(const QImage& img, QRgb colour, int tolerance = 6) {
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (std::abs(qRed(c) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(c) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(c) - qBlue(colour)) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The active child window's title bar (the style's highlight blue).
QRect activeTitleBar(const QImage& shot) { return boxOf(shot, qRgb(0x30, 0x8c, 0xc6)); }

// The Barrier dialog of a Malowanie window (template 133: 437 x 316 dialog
// units, the drawing area inside the group box at 0, 30, 435 x 285).
class BarrierDialog {
public:
    QRect frame;  // on the screen
    int baseX = 0, baseY = 0;

    // Dialog units to pixels, as the dialog was laid out from its font.
    bool Measure() {
        for (int b = 1; b < 40 && !baseX; b++) baseX = 437 * b / 4 == frame.width() ? b : 0;
        for (int b = 1; b < 60 && !baseY; b++) baseY = 316 * b / 8 == frame.height() ? b : 0;
        return baseX && baseY;
    }
    QPoint At(int dx, int dy) const {
        return frame.topLeft() + QPoint(dx * baseX / 4, dy * baseY / 8);
    }
    // The centre of a control placed at (dx, dy) with size (dcx, dcy).
    QPoint Centre(int dx, int dy, int dcx, int dcy) const {
        return (At(dx, dy) + At(dx + dcx, dy + dcy)) / 2;
    }
    // The drawing area: the group box shrunk by 2, 8, 2 and 2 pixels.
    QRect Area() const {
        const QPoint box = At(0, 30);
        const QSize size(435 * baseX / 4, 285 * baseY / 8);
        return QRect(box + QPoint(2, 8), size - QSize(4, 10));
    }
};

// The highest row (smallest y) of the area that holds black lines, or -1.
int TopOfLines(const QImage& shot, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); y++) {
        for (int x = area.left(); x <= area.right(); x++) {
            if (grey(shot.pixel(x, y)) < 60) return y - area.top();
        }
    }
    return -1;
}

TEST_F(EndToEnd, ABarrierDrawnWithTheMouseReachesTheModelAndItsPreview) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(findMainWindow());
    QThread::msleep(500);
    fileMenu("Return");  // New paint
    ASSERT_TRUE(waitForTitle("orvel2 - Malowanie"));
    QThread::msleep(300);

    BarrierDialog dialog;
    const auto openBarrier = [&] {
        run("xdotool", {"windowfocus", "--sync", windowId}, display);
        key("alt+o");
        QThread::msleep(300);
        key("Up Return");  // the last entry
        const QString id = waitForWindow("Barrier");
        if (id.isEmpty()) return false;
        // Once it has its template's size.
        return eventually([&] {
            const QStringList geometry =
                run("xdotool", {"getwindowgeometry", "--shell", id}, display).split('\n');
            QMap<QString, int> g;
            for (const QString& line : geometry)
                g[line.section('=', 0, 0)] = line.section('=', 1).toInt();
            dialog = BarrierDialog();
            dialog.frame = QRect(g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]);
            return dialog.Measure();
        });
    };
    // The screen once the preview's top line satisfies `isWanted`; where it is.
    const auto previewTop = [&](const QRect& area, auto isWanted, QImage* shot = nullptr) {
        const QImage s =
            waitForShot([&](const QImage& s) { return isWanted(TopOfLines(s, area)); }, true);
        if (shot) *shot = s;
        return TopOfLines(s, area);
    };
    const auto clickOn = [&](const QPoint& at) {
        run("xdotool",
            {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"},
            display);
        QThread::msleep(200);
    };
    const auto closed = [&] {
        return eventually([&] {
            return run("xdotool", {"search", "--onlyvisible", "--name", "^Barrier$"}, display)
                .isEmpty();
        });
    };

    // The built-in barrier, then Clear and OK: the reopened preview is flat,
    // its lines lower than the barrier's.
    ASSERT_TRUE(openBarrier()) << "no Barrier dialog of the template's size";
    const QRect area = dialog.Area();
    const int builtIn = previewTop(area, [](int top) { return top >= 0; });
    ASSERT_GE(builtIn, 0) << "no preview";
    clickOn(dialog.Centre(176, 10, 30, 15));  // Clear
    clickOn(dialog.Centre(302, 10, 50, 14));  // OK
    ASSERT_TRUE(closed());
    ASSERT_TRUE(openBarrier());
    QImage flatShot;
    const int flat = previewTop(
        area, [&](int top) { return top > builtIn + 20; }, &flatShot);
    EXPECT_GT(flat, builtIn + 20) << "the preview is not flat";

    // Add, Height 15, a wall drawn across the grid with the left button.
    clickOn(dialog.Centre(116, 10, 30, 15));  // Add
    clickOn(dialog.Centre(55, 10, 25, 12));   // the Height field
    key("ctrl+a");
    run("xdotool", {"type", "15"}, display);
    const int cw = area.width() / 50, ch = area.height() / 50;
    const int y = area.top() + 20 * ch + ch / 2;
    const auto moveTo = [&](int x, int yy) {
        run("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(yy)}, display);
    };
    moveTo(area.left() + cw / 2, y);
    run("xdotool", {"mousedown", "1"}, display);
    for (int col = 0; col < 50; col += 2) moveTo(area.left() + col * cw + cw / 2, y);
    run("xdotool", {"mouseup", "1"}, display);

    // An erasing drag: the pointer cannot leave the drawing area, and is
    // free again when the button comes up.
    const auto pointer = [&] {
        QMap<QString, int> at;
        for (const QString& line :
             run("xdotool", {"getmouselocation", "--shell"}, display).split('\n'))
            at[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        return QPoint(at["X"], at["Y"]);
    };
    const QPoint inside(area.left() + 5 * cw, area.top() + 40 * ch);
    const QPoint outside = area.bottomRight() + QPoint(200, 200);
    // The pointer's place once it satisfies `isWanted` (at most kWaitMs).
    const auto pointerWhen = [&](auto isWanted) {
        QPoint at;
        eventually([&] {
            at = pointer();
            return isWanted(at);
        });
        return at;
    };
    moveTo(inside.x(), inside.y());
    run("xdotool", {"mousedown", "3"}, display);
    moveTo(outside.x(), outside.y());
    EXPECT_TRUE(area.contains(pointerWhen([&](QPoint at) { return area.contains(at); })))
        << "the pointer left the area";
    moveTo(inside.x(), inside.y());
    run("xdotool", {"mouseup", "3"}, display);
    moveTo(outside.x(), outside.y());
    // Still outside a while later: the drag's end has freed it.
    QThread::msleep(300);
    EXPECT_EQ(pointerWhen([&](QPoint at) { return at == outside; }), outside)
        << "the pointer is still confined";

    clickOn(dialog.Centre(302, 10, 50, 14));  // OK
    ASSERT_TRUE(closed());
    ASSERT_TRUE(openBarrier());
    QImage wallShot;
    const int wall = previewTop(
        area, [&](int top) { return top >= 0 && top < flat - 40; }, &wallShot);
    EXPECT_LT(wall, flat - 40) << "no wall in the preview";
    EXPECT_NE(wallShot.copy(area), flatShot.copy(area));
    key("Escape");
    ASSERT_TRUE(closed());

    run("xdotool", {"windowfocus", "--sync", windowId}, display);
    ASSERT_NO_FATAL_FAILURE(exitViaFileMenu());
}

TEST_F(EndToEnd, OpensBothKindsOfWindowWhichAnimateTurnAndClose) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(findMainWindow());
    QThread::msleep(500);

    // "New paint" from the File menu: a black-on-white surface.
    fileMenu("Return");  // New paint
    ASSERT_TRUE(waitForTitle("orvel2 - Malowanie"));
    // Below the active window's title bar, where the picture is.
    const auto pictureOf = [](const QRect& title) {
        return QRect(title.left() + 10, title.bottom() + 10, title.width() - 40, title.width() / 2);
    };
    QImage shot = waitForShot([&](const QImage& s) {
        const QRect title = activeTitleBar(s);
        return title.width() > 200 && share(s, pictureOf(title), qRgb(0, 0, 0), 2) > 0.01;
    });
    const QRect title = activeTitleBar(shot);
    ASSERT_GT(title.width(), 200) << "no active child window";
    const QRect inside = pictureOf(title);
    EXPECT_GT(share(shot, inside, qRgb(0, 0, 0), 2), 0.01) << "no black lines";
    EXPECT_GT(share(shot, inside, qRgb(255, 255, 255), 2), 0.5) << "no white ground";

    // Options, Fast (the first enabled entry is Stop): the picture moves.
    key("alt+o");
    QThread::msleep(300);
    key("Down Down Return");
    // Moving: three screenshots in a row each differ from the one before.
    QImage previous = screenshot().copy(inside);
    int changes = 0;
    waitForShot([&](const QImage& s) {
        const QImage picture = s.copy(inside);
        changes = picture != previous ? changes + 1 : 0;
        previous = picture;
        return changes >= 3;
    });
    EXPECT_GE(changes, 3) << "the packet does not move in Fast mode";

    // Options, Stop: the picture stands still; then a click on the vertical
    // bar's up arrow turns it.
    key("alt+o");
    QThread::msleep(300);
    key("Return");
    const QImage stopped = settledShot().copy(inside);
    QThread::msleep(300);
    EXPECT_EQ(screenshot().copy(inside), stopped) << "still moving after Stop";
    click(QPoint(title.right() - 9, title.bottom() + 8));
    EXPECT_NE(waitForShot([&](const QImage& s) { return s.copy(inside) != stopped; }).copy(inside),
              stopped)
        << "the scroll bar did not turn the picture";

    // "New net" from the toolbar's second button: red and blue on black.
    int first = 0, last = 0;
    darkColumns(shot, QRect(36, 22, 40, 28), first, last);
    ASSERT_GE(first, 0) << "no second toolbar button";
    click(QPoint((first + last) / 2, 36));
    ASSERT_TRUE(waitForTitle("orvel2 - Siatka3d"));
    shot = waitForShot([&](const QImage& s) {
        const QRect net = activeTitleBar(s);
        return net.width() > 200 && net != title &&
               share(s, pictureOf(net), qRgb(255, 0, 0), 2) > 0.005;
    });
    const QRect net = activeTitleBar(shot);
    ASSERT_GT(net.width(), 200);
    const QRect picture = pictureOf(net);
    EXPECT_GT(share(shot, picture, qRgb(0, 0, 0), 2), 0.5) << "no black ground";
    EXPECT_GT(share(shot, picture, qRgb(255, 0, 0), 2), 0.005) << "no red lines";
    EXPECT_GT(share(shot, picture, qRgb(0, 0, 255), 2), 0.005) << "no blue lines";

    // Ctrl+F4 closes both.
    key("ctrl+F4");
    EXPECT_TRUE(waitForTitle("orvel2 - Malowanie"));
    key("ctrl+F4");
    EXPECT_TRUE(waitForTitle("orvel2"));
    ASSERT_NO_FATAL_FAILURE(exitViaFileMenu());
}

// Window > Tile and Window > Cascade over stopped windows of both kinds:
// the screen then shows what a repaint of the whole layout shows (the main
// window made one pixel larger and back, which repaints all of it, and the
// same command again), with no piece of the windows' old places left.
TEST_F(EndToEnd, TileAndCascadeLeaveTheScreenAsAFullRepaintOfTheLayoutShowsIt) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(findMainWindow());
    const auto resize = [&](int width, int height) {
        run("xdotool",
            {"windowsize", "--sync", windowId, QString::number(width), QString::number(height)},
            display);
        QThread::msleep(400);
    };
    resize(1200, 800);
    ASSERT_NO_FATAL_FAILURE(findMainWindow());
    // Each new window is stopped as soon as it is the active one (its title
    // bar is the highlighted one, at a place of its own).
    QRect activeTitle;
    for (const char* keys : {"Return", "Return", "Down Return", "Down Return"}) {
        fileMenu(keys);  // New paint, New net
        ASSERT_TRUE(eventually([&] {
            const QRect title = activeTitleBar(screenshot());
            if (title.width() <= 200 || title == activeTitle) return false;
            activeTitle = title;
            return true;
        })) << "no new active window";
        key("alt+o");
        QThread::msleep(300);
        key("Return");  // Stop
    }
    ASSERT_TRUE(waitForTitle("orvel2 - Siatka3d"));
    const auto windowMenu = [&](const QString& entry) {
        key("alt+w");
        QThread::msleep(300);
        key(entry);
    };
    // Each arrangement is taken once the screen has changed and settled;
    // after the full repaint, the screen is awaited until it shows it again.
    for (const char* entry : {"t", "c"}) {  // Tile, Cascade
        SCOPED_TRACE(entry);
        const QImage before = settledShot();
        windowMenu(entry);
        const QImage arranged = changedAndSettledShot(before);
        resize(window.width() + 1, window.height() + 1);
        resize(window.width(), window.height());
        windowMenu(entry);
        const QImage repainted = waitForShot(
            [&](const QImage& s) { return picture_match::DifferentPixels(arranged, s) == 0; });
        EXPECT_EQ(picture_match::DifferentPixels(arranged, repainted), 0);
    }
    ASSERT_NO_FATAL_FAILURE(exitViaFileMenu());
}

}  // namespace
