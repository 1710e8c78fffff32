/*
 * Wraps one StyleObjectTreeListener in another: each override hands its arguments, unchanged and
 * in the same order, to the same method of the wrapped listener. Only objectChanged does more,
 * adding one to a public tally before it forwards. The wrapped listener is set once, in the
 * constructor, and can be read back through next(), so a caller that swapped the counter in can
 * put the original back. Nothing is queued, so the wrapped listener is called directly and in the
 * order the calls arrive.
 */
#pragma once

// Test and bench helper: stands in front of a tree's listener (a document),
// passes every notification on and counts the change reports.

#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTreeListener.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleThemeColorValue.h"
#include "design/model/StyleThemeFontValue.h"
#include "design/model/StyleThemeResource.h"

#include <QList>
#include <QString>
#include <QUuid>

class ChangeCounter : public StyleObjectTreeListener
{
public:
    // The pointer is stored without a null check and every override dereferences it, so next must
    // be a live listener for as long as notifications can arrive. The counter does not own it and
    // never deletes it.
    explicit ChangeCounter(StyleObjectTreeListener *next) : m_next(next) {}
    // Starts at zero and is never reset here. To measure one step, set it to zero first or
    // subtract two readings: 7 after and 4 before means 3 reports.
    long changes = 0;

    void themeInserted(const QString &a, int b) override { m_next->themeInserted(a, b); }
    void themeAboutToBeRemoved(int a) override { m_next->themeAboutToBeRemoved(a); }
    void themeRemoved(int a) override { m_next->themeRemoved(a); }
    void currentThemeChanged(int a, int b) override { m_next->currentThemeChanged(a, b); }
    void themeNameChanged(const QString &a, const QString &b, int c) override { m_next->themeNameChanged(a, b, c); }
    void colorInserted(const QString &a, const QUuid &b, const QList<StyleThemeColorValue> &c, int d) override
    {
        m_next->colorInserted(a, b, c, d);
    }
    void colorRemoved(int a) override { m_next->colorRemoved(a); }
    void colorAboutToBeMoved(int a, int b) override { m_next->colorAboutToBeMoved(a, b); }
    void colorMoved(int a, int b) override { m_next->colorMoved(a, b); }
    void colorValueChanged(const StyleShapeFill &a, int b, int c) override { m_next->colorValueChanged(a, b, c); }
    void colorNameChanged(const QString &a, const QString &b, int c) override { m_next->colorNameChanged(a, b, c); }
    void fontInserted(const QString &a, const QUuid &b, const QList<StyleThemeFontValue> &c, int d) override
    {
        m_next->fontInserted(a, b, c, d);
    }
    void fontRemoved(int a) override { m_next->fontRemoved(a); }
    void fontAboutToBeMoved(int a, int b) override { m_next->fontAboutToBeMoved(a, b); }
    void fontMoved(int a, int b) override { m_next->fontMoved(a, b); }
    void fontValueChanged(const StyleThemeFontValue &a, int b, int c) override { m_next->fontValueChanged(a, b, c); }
    void fontNameChanged(const QString &a, const QString &b, int c) override { m_next->fontNameChanged(a, b, c); }
    void resourceInserted(const StyleThemeResource &a, int b) override { m_next->resourceInserted(a, b); }
    void resourceRemoved(int a) override { m_next->resourceRemoved(a); }
    void resourceAboutToBeMoved(int a, int b) override { m_next->resourceAboutToBeMoved(a, b); }
    void resourceMoved(int a, int b) override { m_next->resourceMoved(a, b); }
    void resourceChanged(const StyleThemeResource &a, int b) override { m_next->resourceChanged(a, b); }
    void resourceNameChanged(const QString &a, const QString &b, int c) override
    {
        m_next->resourceNameChanged(a, b, c);
    }
    void objectInserted(StyleObject *a) override { m_next->objectInserted(a); }
    void objectAboutToBeRemoved(StyleObject *a) override { m_next->objectAboutToBeRemoved(a); }
    void objectRemoved(StyleObject *a, StyleObject *b) override { m_next->objectRemoved(a, b); }
    void objectAboutToBeMoved(StyleObject *a, StyleObject *b, int c) override { m_next->objectAboutToBeMoved(a, b, c); }
    void objectMoved(StyleObject *a, StyleObject *b, StyleObject *c, int d) override { m_next->objectMoved(a, b, c, d); }
    // Forwarded without counting, so an announcement followed by its objectChanged adds one, not
    // two.
    void objectAboutToChange(StyleObject *a, quint64 b) override { m_next->objectAboutToChange(a, b); }
    void objectChanged(StyleObject *a, quint64 b) override
    {
        // Counts calls, whatever value b holds: two calls for the same object add two. The
        // increment comes before the forwarding, so the wrapped listener already sees the new
        // total if it reads it while reacting.
        ++changes;
        m_next->objectChanged(a, b);
    }
    void objectCloned(StyleObject *a, StyleObject *b) override { m_next->objectCloned(a, b); }
    void objectCloneFinished(StyleObject *a, StyleObject *b) override { m_next->objectCloneFinished(a, b); }

    StyleObjectTreeListener *next() const { return m_next; }

private:
    StyleObjectTreeListener *m_next;
};

