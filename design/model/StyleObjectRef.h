#pragma once

class StyleObject;

// Non-owning one-pointer handle to a design object, as handed out by the
// tree's factory and by container child access. The tree resolves it to the
// object (IStyleObjectTree::object).
class StyleObjectRef
{
public:
    StyleObjectRef() = default;
    explicit StyleObjectRef(StyleObject *object) : m_object(object) {}

    // 0 when empty.
    int kind() const;
    // Kind 7 or more; false when empty.
    bool isShape() const;
    // The object lists children; false when empty.
    bool isContainer() const;
    bool isNull() const { return m_object == nullptr; }
    explicit operator bool() const { return m_object != nullptr; }

    StyleObject *data() const { return m_object; }

    bool operator==(const StyleObjectRef &other) const { return m_object == other.m_object; }
    bool operator!=(const StyleObjectRef &other) const { return m_object != other.m_object; }

private:
    StyleObject *m_object = nullptr;
};
