#pragma once
// Access keys that leave the captions' text as it is: Alt with the letter a caption's marked
// form names ("&Opzioni": Alt+O) opens the menu or presses the button, while it can be used,
// with the checks a click makes; the letter is drawn underlined, the caption's text itself
// unchanged.
// The marked forms live in the catalogue beside the captions ("<key>.access").

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QShortcut;
class QStyle;
class QWidget;

namespace rz {

class Access_keys : public QObject {
    Q_OBJECT
public:
    explicit Access_keys(QWidget* window);

    // Forgets the keys given so far (the window changed its language).
    void clear();
    // `control` is a QMenu of the window's menu bar or a button. The key acts only while the
    // control shows `caption`: a button whose caption changes gets one key per caption.
    void add(QObject* control, const QString& caption, const QString& marked);

    // The letter a marked caption names, upper case; none without a marker.
    static QChar Letter(const QString& marked);

    // The style that underlines the access letters of the captions marked on a widget.
    static QStyle* style();

private:
    // The widget draws `caption` as `marked`, its text unchanged.
    static void mark(QWidget* widget, const QString& caption, const QString& marked);
    void activate(QObject* control, const QString& caption);
    static bool Usable(const QAbstractButton* button, const QString& caption);
    static void Press(QAbstractButton* button, const QString& caption);

    QWidget* window_;
    QList<QShortcut*> shortcuts_;
};

} // namespace rz
