/*
 * Answers the engine's requests for message boxes, sounds and a millisecond count by means of Qt.
 * A box request becomes a QMessageBox, which runs until it closes and is then read back as an
 * MbResult. A sound name is looked up in the directory and handed to one of two players, made when
 * first needed. install_qt_ports connects these objects to the ports, so it has to run before the
 * engine's requests can reach them.
 */
#include "platform/qt/qt_ports.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <chrono>

#include "platform/files.h"

namespace platform {
namespace {

QMessageBox::Icon qt_icon(MbIcon icon)
{
    switch (icon) {
    case MbIcon::Error:
        return QMessageBox::Critical;
    case MbIcon::Warning:
        return QMessageBox::Warning;
    case MbIcon::Information:
        return QMessageBox::Information;
    case MbIcon::Question:
        return QMessageBox::Question;
    case MbIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qt_buttons(MbButtons b)
{
    switch (b) {
    case MbButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MbButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MbButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The buttons speak the program's language.
void Nadpisi_Knopok(QMessageBox *box)
{
    static const struct {
        QMessageBox::StandardButton knopka;
        const char *nadpis;
    } nadpisi[] = {{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Отмена"}, {QMessageBox::Yes, "Да"}, {QMessageBox::No, "Нет"}};
    // button() gives null for a button the box does not have, so one table serves all three button
    // sets.
    for (const auto &n : nadpisi)
        if (QAbstractButton *b = box->button(n.knopka))
            b->setText(QString::fromUtf8(n.nadpis));
}

// A Yes/No box offers no way out but its two buttons: Esc and the window
// manager's close request are held back (Qt would take them as No).
class TBez_Vihoda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            return true;
        if (event->type() == QEvent::Close) {
            // A close event counts as accepted until it is ignored, so keeping it from the box
            // would not be enough to keep the window open.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The answer of a closed box: the button pressed, or for a box closed
// otherwise (Esc, the close button) Cancel in an OK/Cancel box, No in a
// Yes/No box and OK in an OK box.
int answer(QMessageBox *box, MbButtons buttons)
{
    // With no clicked button, standardButton gives NoButton, and the kind of box decides below.
    switch (box->standardButton(box->clickedButton())) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        break;
    }
    switch (buttons) {
    case MbButtons::OkCancel:
        return IDCANCEL;
    case MbButtons::YesNo:
        return IDNO;
    case MbButtons::Ok:
        break;
    }
    return IDOK;
}

} // namespace

// Two equal characters are two breaks and a mixed pair is one: "a\r\n\r\nb" gives "a", two breaks
// and "b", and "\n\n" stays two breaks.
std::string box_text(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A pair of different line-end characters is one break.
            if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
                ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

int QtMessageBoxes::message_box(const MessageBoxRequest &request)
{
    // activeWindow() may be null even when an owner is asked for; the box then takes the path
    // without an owner below.
    QWidget *owner = request.has_owner ? QApplication::activeWindow() : nullptr;
    // An owner destroyed while the box waits takes the box with it; the QPointer then turns null,
    // which is checked before the answer is read.
    QPointer<QMessageBox> box = new QMessageBox(qt_icon(request.icon), QString::fromStdString(request.caption),
                                                QString::fromStdString(box_text(request.text)),
                                                qt_buttons(request.buttons), owner);
    // Qt would otherwise guess the format, and text that looks like markup would be shown as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    Nadpisi_Knopok(box);
    // The box has to outlive its closing, because the answer is read from it afterwards.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    if (request.buttons == MbButtons::YesNo) {
        box->setWindowFlag(Qt::WindowCloseButtonHint, false);
        // The filter is a child of the box and is deleted with it.
        box->installEventFilter(new TBez_Vihoda(box));
    }
    int result = IDOK;
    if (owner) {
        box->setWindowModality(Qt::WindowModal);
        box->exec();
    } else {
        box->setWindowModality(Qt::NonModal);
        // Window flags are set before show(), since changing them on a visible window hides it.
        if (request.system_modal)
            box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // The box's own exec() would make it modal, and show() returns at once. This loop holds
        // the caller until the box finishes, while events for the other windows are still handled,
        // so engine code may run again inside this call.
        QEventLoop loop;
        QObject::connect(box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box->show();
        box->raise();
        box->activateWindow();
        loop.exec();
    }
    if (box) {
        result = answer(box, request.buttons);
        delete box;
    }
    return result;
}

void QtMessageBoxes::error_dialog(const std::string &text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8("Ошибка"), QString::fromStdString(box_text(text)),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    Nadpisi_Knopok(&box);
    // Unlike the boxes above, this one blocks input to all the program's other windows until it is
    // closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool QtSound::has_output() { return !QMediaDevices::audioOutputs().isEmpty(); }

void QtSound::play(const std::string &name)
{
    // The application is the parent of the players, so without one no player can be made.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    const std::string file = find_file(name);
    if (file.empty())
        return;
    // Only the file part is compared, so "sub/RING.WAV" goes to the bell's player too.
    const bool ring = QFileInfo(QString::fromStdString(name)).fileName().compare(QStringLiteral("Ring.wav"),
                                                                                  Qt::CaseInsensitive) == 0;
    QPointer<WavPlayer> &player = ring ? ring_ : msg_;
    // The pointer is null before the first sound and again once the application has deleted the
    // player.
    if (!player)
        player = new WavPlayer(ring ? QStringLiteral("MediaPlayerRing") : QStringLiteral("MediaPlayerMsg"), app);
    player->play(QFileInfo(QString::fromStdString(file)).absoluteFilePath());
}

uint32_t QtTicks::tick_count()
{
    // The steady clock does not jump when the system time is set. The cast keeps the low 32 bits,
    // so 4294967295 is followed by 0 after about 49.7 days; an unsigned difference of two ticks
    // stays right across that point.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());
}

void install_qt_ports()
{
    // The ports keep bare pointers, so the objects are static; a second call installs the same
    // ones again.
    static QtMessageBoxes boxes;
    static QtSound sound;
    static QtTicks ticks;
    install_message_boxes(&boxes);
    install_sound(&sound);
    install_tick_source(&ticks);
}

} // namespace platform
