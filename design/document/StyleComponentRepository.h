#pragma once

#include "design/document/IStyleComponentRepository.h"

class StyleDocument;
class StyleObject;

// The document's component masters and the component operations of the user
// interface. Component i is child i of the components container; nothing
// else is kept here.
class StyleComponentRepository : public StyledObjectOwnerImpl<IStyleComponentRepository>
{
public:
    StyleComponentRepository(StyleDocument *document, StyleObjectRef root);
    ~StyleComponentRepository() override;

    int componentCount() const override;
    StyleObjectRef componentAt(int index) const override;
    bool removeComponent(int index) override;
    QString componentName(int index) const override;
    void renameComponent(int index, const QString &name) override;
    bool isPublished(int index) const override;
    void setPublished(int index, bool published) override;
    int componentIndexOf(StyleObjectRef object) const override;
    StyleObjectRef createInstance(StyleObjectRef component, StyleObjectRef parent, int index) override;
    StyleObjectRef createComponent(StyleObjectRef object) override;
    int addState(StyleObjectRef component) override;
    bool removeState(StyleObjectRef component, int index) override;
    StyleObjectRef editComponent(int index) override;

    // Turns an instance into a plain group with its look and the children of
    // its active state, then removes it.
    void detachComponent(StyleObjectRef instance);

private:
    StyleDocument *m_document;
};
