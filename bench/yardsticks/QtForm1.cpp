// Form1 as a Qt 5 programmer would write it, for the bench to set beside ours: the window, the
// picture stretched over Image1's bounds, and Panel1 with its caption, which a left-button drag
// moves. Sizes and colours are those of forms/Unit1Layout.h; everything else is Qt's default.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int clientWidth = 334;
constexpr int clientHeight = 219;
const QRect image1(31, 17, 98, 96);
const QRect panel1(135, 87, 98, 90);

class Panel : public QLabel {
public:
    explicit Panel(QWidget* parent)
        : QLabel("Panel1", parent)
    {
        setObjectName("Panel1");
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setLineWidth(1);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(0xC0, 0xE2, 0xCA));
        setPalette(colours);
        setGeometry(panel1);
    }

protected:
    // Global positions, since the panel moves under the pointer and its own would follow it.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QLabel::mousePressEvent(event);
        pressedAt_ = event->globalPos();
        startedAt_ = pos();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            move(startedAt_ + (event->globalPos() - pressedAt_));
    }

private:
    QPoint pressedAt_;
    QPoint startedAt_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget form;
    form.setWindowTitle("Form1");
    form.resize(clientWidth, clientHeight);
    QPalette colours = form.palette();
    colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    form.setPalette(colours);

    auto* image = new QLabel(&form);
    image->setScaledContents(true);
    if (argc > 1)
        image->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    image->setGeometry(image1);

    new Panel(&form);
    form.show();
    return application.exec();
}
