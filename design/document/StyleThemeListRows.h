#pragma once

// Rows of a flat theme list as its views know them. The theme announces an
// insertion after the item is in and a removal before the item is out; for
// the moment in between, the list holds one row more than the views were
// told, and the row at gap is the one they do not know yet (or any more).
class StyleThemeListRows
{
public:
    int count(int live) const { return hidden(live) ? m_known : live; }
    int liveRow(int row, int live) const { return (hidden(live) && row >= m_gap) ? row + 1 : row; }

    // The item at row has just been added (live holds it).
    void inserted(int row, int live)
    {
        m_known = live - 1;
        m_gap = row;
    }
    // The item at row is about to leave (live still holds it).
    void removing(int row, int live)
    {
        m_known = live - 1;
        m_gap = row;
    }
    void clear() { m_gap = -1; }

private:
    bool hidden(int live) const { return m_gap >= 0 && live == m_known + 1; }

    int m_known = 0;
    int m_gap = -1;
};
