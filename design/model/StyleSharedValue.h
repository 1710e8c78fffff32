#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>

// A value most objects leave at its default (a fill, a stroke, layout
// limits), stored apart: an object that never set it pays one pointer, and
// copies of an object share one block until one of them changes it. Reading
// an unset value answers a shared default-constructed one.
template<class T>
class StyleSharedValue
{
public:
    StyleSharedValue() = default;
    StyleSharedValue(const StyleSharedValue &) = default;
    // An exclusively owned block takes the value in place, so references
    // handed out by value() stay valid across assignments, as they did when
    // the value lived inside its object.
    StyleSharedValue &operator=(const StyleSharedValue &other)
    {
        if (m_data == other.m_data)
            return *this;
        if (m_data && m_data->ref.loadRelaxed() == 1)
            m_data->value = other.value();
        else
            m_data = other.m_data;
        return *this;
    }

    const T &value() const { return m_data ? m_data->value : defaultValue(); }
    bool isSet() const { return m_data.data() != nullptr; }

    void setValue(const T &value)
    {
        if (m_data && m_data->ref.loadRelaxed() == 1)
            m_data->value = value;
        else
            m_data = new Data(value);
    }
    // The value for changing in place, owned by this holder alone.
    T &edit()
    {
        if (!m_data)
            m_data = new Data(defaultValue());
        else
            m_data.detach();
        return m_data->value;
    }

    // By value, with T's own equality (never by block identity, which would
    // call a value unequal to itself, such as one holding NaN, equal).
    bool operator==(const StyleSharedValue &other) const
    {
        return (!m_data && !other.m_data) || value() == other.value();
    }
    bool operator!=(const StyleSharedValue &other) const { return !(*this == other); }

    static const T &defaultValue()
    {
        static const T value;
        return value;
    }

private:
    struct Data : QSharedData
    {
        explicit Data(const T &v) : value(v) {}
        T value;
    };

    QExplicitlySharedDataPointer<Data> m_data;
};
