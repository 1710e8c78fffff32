#pragma once

#include <QStyleOption>

// Qt's qstyleoption_cast accepts any option type for a target declared on
// QStyleOption itself, and any complex type for a target on
// QStyleOptionComplex. The family's records tell themselves apart by version
// together with the exact Qt type, so their casts compare the type exactly:
// a record never reads past the end of an option of another kind.
#define KVR_DECLARE_STYLE_OPTION_CAST_IF(Record, accepted)                                 \
    template <>                                                                            \
    inline const Record *qstyleoption_cast<const Record *>(const QStyleOption *opt)        \
    {                                                                                      \
        return opt && (accepted) && opt->type == Record::Type                              \
                   ? static_cast<const Record *>(opt)                                      \
                   : nullptr;                                                              \
    }                                                                                      \
    template <>                                                                            \
    inline const Record *qstyleoption_cast<const Record *>(QStyleOption * opt)             \
    {                                                                                      \
        return qstyleoption_cast<const Record *>(static_cast<const QStyleOption *>(opt));  \
    }                                                                                      \
    template <>                                                                            \
    inline Record *qstyleoption_cast<Record *>(QStyleOption * opt)                         \
    {                                                                                      \
        return const_cast<Record *>(                                                       \
            qstyleoption_cast<const Record *>(static_cast<const QStyleOption *>(opt)));    \
    }

// A later version is a record derived from this one, as Qt's options grow.
#define KVR_DECLARE_STYLE_OPTION_CAST(Record)                                              \
    KVR_DECLARE_STYLE_OPTION_CAST_IF(Record, opt->version >= Record::Version)

// For records of one Qt type that extend it side by side (the title bars of a
// window, a popup and the ribbon): each has its own version, and another
// version is a sibling of a different layout, never a later form of this one.
#define KVR_DECLARE_SIBLING_STYLE_OPTION_CAST(Record)                                      \
    KVR_DECLARE_STYLE_OPTION_CAST_IF(Record, opt->version == Record::Version)
