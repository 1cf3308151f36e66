#pragma once
// The factory every report run asks for its link engine (the object that follows the
// dictionary's links from the model's rubric to the records of other rubrics), and the
// dictionary library's default one.
class DDico;
class ILinkEngine;

class ILinkEngineFactory {
public:
    virtual ~ILinkEngineFactory() = default;
    // Null: the run follows no links and reads the request's own records.
    virtual ILinkEngine* CreateLinkEngine(DDico* dictionary) = 0;
};

// The default: a `LinkEngineSimple` on the dictionary (none without one).
class LinkEngineFactorySimple : public ILinkEngineFactory {
public:
    ILinkEngine* CreateLinkEngine(DDico* dictionary) override;
};
