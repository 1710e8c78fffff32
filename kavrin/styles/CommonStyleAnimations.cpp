/*
 * Fades widgets from one state to the next and repolishes them when a setting changes.
 * paintAnimation compares an option's state with the one stored on its target at the last paint;
 * on a change it draws both states into images and hands them to a transition. The animations list
 * owns what runs, one animation per target, and a single timer on the style drives it: doTimer
 * asks each target to repaint, and that paint comes back to paintAnimation for the next frame.
 * beginUpdate and endUpdate are a pair around a change of settings.
 */
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/styles/KavrinAnimation.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace Kavrin {

namespace {

// In milliseconds: a tick every 45 gives about 22 frames a second, so a 400 ms transition shows
// some 9 frames and a 300 ms one 6 or 7.
constexpr int animationInterval = 45;
constexpr int hoverOrPressDuration = 400;
constexpr int releaseDuration = 300;

// Dynamic properties on the target. The first also serves as a lock while the transition's images
// are drawn; the second is used up by the paint that reads it.
const char *const propertyNoAnimation = "_q_no_animation";
const char *const propertyNoTransition = "_kvr_no_transition";

bool qualifiesForTransition(const QStyleOption *option)
{
    // A version above 100 passes whatever the type. Below that, buttons, headers, frames and
    // complex controls qualify, provided the version is at least 1.
    if (option->version > 100)
        return true;
    if (option->version < 1)
        return false;
    return option->type == QStyleOption::SO_Button || option->type == QStyleOption::SO_Header
        || option->type == QStyleOption::SO_Frame || option->type >= QStyleOption::SO_Complex;
}

} // namespace

KavrinAnimation *CommonStylePrivate::findAnimation(const QObject *target) const
{
    if (!target)
        return nullptr;
    for (KavrinAnimation *animation : animations) {
        if (animation->target() == target)
            return animation;
    }
    return nullptr;
}

// The list takes ownership. The animation must not be in the list yet, because the stop below
// would delete it before it is appended.
void CommonStylePrivate::startAnimation(KavrinAnimation *animation) const
{
    // One animation per target.
    stopAnimation(animation->target());
    animations.append(animation);
    if (!timer.isActive())
        timer.start(animationInterval, q);
    animation->setStartTime(KavrinAnimation::now());
    animation->setRunning(true);
}

// Removes the animation from the list before deleting it, and can return at once because a target
// has one at most. A null target is ignored.
void CommonStylePrivate::stopAnimation(const QObject *target) const
{
    if (!target)
        return;
    for (qsizetype i = animations.size() - 1; i >= 0; --i) {
        if (animations.at(i)->target() == target) {
            delete animations.takeAt(i);
            return;
        }
    }
}

bool CommonStylePrivate::paintAnimation(TypePaint type, int element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (!animationEnabled || !option || !option->styleObject)
        return false;
    QObject *target = option->styleObject;

    const bool noAnimation = target->property(propertyNoAnimation).toBool();
    // Skips a single transition. Clearing the stored state makes the next paint count as a first
    // one, so that paint does not fade either; the one after it can.
    if (target->property(propertyNoTransition).toBool()) {
        target->setProperty(propertyNoTransition, QVariant());
        target->setProperty(StyleRecord::State, QVariant());
        stopAnimation(target);
        return false;
    }

    if (!noAnimation && qualifiesForTransition(option)) {
        const QRect rect = option->rect;
        const int state = int(option->state);
        // Drawing the images below can lead back here for the same target. The lock makes such a
        // nested call skip this block, so it neither overwrites the stored state nor starts a
        // second transition.
        target->setProperty(propertyNoAnimation, true);

        const QVariant storedState = target->property(StyleRecord::State);
        const bool hadState = storedState.isValid();
        const int oldState = storedState.toInt();
        const QRect oldRect = target->property(StyleRecord::Rect).toRect();
        target->setProperty(StyleRecord::State, state);
        target->setProperty(StyleRecord::Rect, rect);

        // The bits that differ: from enabled to enabled and hovered leaves just State_MouseOver,
        // which starts a transition. A first paint has no stored state and starts none.
        const int changed = oldState ^ state;
        const int animated = QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver;
        // A check change counts only under the mouse: a check box changed
        // from elsewhere switches at once.
        const bool transition = hadState && (changed & animated)
            && (!(changed & QStyle::State_On) || (state & QStyle::State_MouseOver));

        // Frames of another size or place no longer fit, and a change of enabled or active state
        // shows at once.
        if (oldRect != rect || (changed & (QStyle::State_Enabled | QStyle::State_Active)))
            stopAnimation(target);

        if (transition && !rect.isEmpty()) {
            KavrinAnimation *running = findAnimation(target);
            QImage start(rect.size(), QImage::Format_ARGB32_Premultiplied);
            // The element may not cover its whole rect, and what it leaves out has to stay
            // transparent.
            start.fill(Qt::transparent);
            QImage end(rect.size(), QImage::Format_ARGB32_Premultiplied);
            end.fill(Qt::transparent);

            // The option is drawn twice at the origin, in the old and the new
            // state; it is the caller's object and is restored before return.
            auto *mutableOption = const_cast<QStyleOption *>(option);
            mutableOption->rect = QRect(0, 0, rect.width(), rect.height());

            auto drawElement = [&](QPainter *imagePainter) {
                switch (type) {
                case Primitive:
                    q->drawPrimitive(QStyle::PrimitiveElement(element), option, imagePainter, widget);
                    break;
                case Control:
                    q->drawControl(QStyle::ControlElement(element), option, imagePainter, widget);
                    break;
                case ComplexControl:
                    // The type is checked because the cast below is unchecked; an option that is
                    // not complex leaves the image empty.
                    if (option->type >= QStyleOption::SO_Complex)
                        q->drawComplexControl(QStyle::ComplexControl(element),
                                              static_cast<const QStyleOptionComplex *>(option), imagePainter,
                                              widget);
                    break;
                }
            };

            {
                QPainter startPainter(&start);
                if (running) {
                    // An interrupted transition continues from the frame it showed.
                    running->paint(&startPainter, option);
                    // Must come before the end image is drawn: a nested call would find the old
                    // animation and paint its frame in place of the new state.
                    stopAnimation(target);
                } else {
                    mutableOption->state = QStyle::State(oldState);
                    drawElement(&startPainter);
                }
            }
            auto *transitionAnimation = new KavrinTransition(target);
            transitionAnimation->setStartImage(start);

            mutableOption->state = QStyle::State(state);
            {
                QPainter endPainter(&end);
                drawElement(&endPainter);
            }
            // The state already has the caller's value again, set just before the end image was
            // drawn, so only the rect is left to restore.
            mutableOption->rect = rect;
            transitionAnimation->setEndImage(end);
            // The new state decides. Leaving a widget takes 300 ms, but letting go of the button
            // while still over it takes 400, since State_MouseOver remains.
            transitionAnimation->setDuration(
                (state & (QStyle::State_MouseOver | QStyle::State_Sunken)) ? hoverOrPressDuration : releaseDuration);
            startAnimation(transitionAnimation);
        }
        target->setProperty(propertyNoAnimation, false);
    }

    // True means that the frame is painted and the caller must not draw the element; on false the
    // caller draws it. A transition begun above shows its first frame here.
    if (KavrinAnimation *animation = findAnimation(target)) {
        animation->paint(painter, option);
        return true;
    }
    return false;
}

void CommonStylePrivate::doTimer()
{
    const qsizetype count = animations.size();
    // Runs backwards, so that removing an entry does not shift those still to come.
    for (qsizetype i = count - 1; i >= 0; --i) {
        // The event sent for an earlier entry can run any widget code, which may have shortened
        // the list.
        if (i >= animations.size())
            continue;
        KavrinAnimation *animation = animations.at(i);
        if (QObject *target = animation->target()) {
            QEvent update(QEvent::StyleAnimationUpdate);
            // Events start out accepted, so the flag is cleared first; it then tells whether the
            // target really took the update.
            update.setAccepted(false);
            QCoreApplication::sendEvent(target, &update);
            // A hidden widget refuses the update: nothing left to animate.
            if (!update.isAccepted())
                animation->setRunning(false);
        } else if (animation->targetLost()) {
            animation->setRunning(false);
        }
        // The update may have stopped animations, this one among them.
        if (i >= animations.size() || animations.at(i) != animation)
            continue;
        // One whose time ran out in this tick leaves in the next.
        if (animation->isRunning())
            animation->progress();
        else
            delete animations.takeAt(i);
    }
    // startAnimation starts the timer again with the next animation.
    if (animations.isEmpty() && timer.isActive())
        timer.stop();
}

bool CommonStylePrivate::styleInEffect(const QStyle *style) const
{
    if (!style)
        return false;
    if (style == q)
        return true;
    // Under an application style sheet, the style-sheet style wraps this one.
    if (qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") != 0)
        return false;
    // Each wrapping style is the parent of the one it wraps, so the walk goes outwards and finds
    // the style at any depth.
    for (const QObject *object = q->parent(); object; object = object->parent()) {
        if (object == style)
            return true;
    }
    return false;
}

// Call it with the same value as the endUpdate that follows, or widgets are left unpolished.
void CommonStylePrivate::beginUpdate(bool apply)
{
    if (!apply)
        return;
    if (styleInEffect(QApplication::style()))
        q->unpolish(qApp);
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // A widget not yet polished has nothing to undo; Qt polishes it before it is first shown.
        if (widget->windowType() == Qt::Desktop || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        if (styleInEffect(widget->style()))
            q->unpolish(widget);
    }
}

void CommonStylePrivate::endUpdate(bool apply)
{
    if (!apply)
        return;
    // The application comes before the widgets, because it sets the class fonts and palettes that
    // polishing a window then passes on.
    if (styleInEffect(QApplication::style())) {
        QApplication::setPalette(QGuiApplication::palette());
        if (styleInEffect(QApplication::style()))
            q->polish(qApp);
    }
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->windowType() == Qt::Desktop || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        if (styleInEffect(widget->style()))
            q->polish(widget);
    }
    // A separate pass, so that a widget reacting to the change finds the others polished already.
    // It includes widgets not yet polished, but passes over those with a style of their own.
    for (QWidget *widget : widgets) {
        if (widget->windowType() == Qt::Desktop || widget->testAttribute(Qt::WA_SetStyle))
            continue;
        if (styleInEffect(widget->style())) {
            QEvent styleChange(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &styleChange);
        }
    }
}

} // namespace Kavrin
