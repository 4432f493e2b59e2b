#pragma once
// A scene owns its nodes, their components and its physics world. Loading another scene
// discards all of it except the nodes made persistent.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace eng {

class PhysicsWorld;

struct Fog {
    enum class Mode { Linear, Exponential, ExponentialSquared };
    bool enabled = false;
    Vec3 color{0.6f, 0.7f, 0.8f};
    Mode mode = Mode::Linear;
    float start = 80, end = 400, density = 0.01f;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    Node* createNode(std::string name, Node* parent = nullptr);
    // A template is inert: its components never run, it is never drawn or simulated.
    Node* createTemplate(std::string name);
    // A live copy of a template (or of any node). Its components are created during the
    // copy; their start comes before their first step or frame.
    Node* instantiate(const Node& original, Vec3 position, Vec3 eulerDegrees);
    // Gone at the end of the frame; no callback reaches it after this call.
    void destroy(Node* n);

    Node* findWithTag(std::string_view tag) const;
    Node* find(std::string_view name) const;
    const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }

    template <class T>
    void forEach(const std::function<void(T&)>& fn) const {
        for (Component* c : live_)
            if (c && c->enabled && !c->node->destroyed())
                if (auto* t = dynamic_cast<T*>(c)) fn(*t);
    }

    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }
    Fog fog;

    // Lifecycle, driven by the app loop.
    void finishBuilding();       // every creation routine, after all objects exist
    void runStarts();
    void fixedUpdate();
    void update();
    void onGUI();
    void applicationPause(bool paused);
    void collectDestroyed();
    bool building() const { return building_; }

    // Moves a root node (and its subtree) into this scene; used for persistent objects.
    void adopt(std::unique_ptr<Node> n);
    std::vector<std::unique_ptr<Node>> releasePersistent();
    void makePersistent(Node* n);

private:
    friend class Node;
    void registerNode(Node* n);
    void componentAttached(Component* c);
    void copyInto(const Node& src, Node* dst);
    void track(Component* c);
    template <class Drop>
    void untrack(Drop drop);
    template <class Fn>
    void dispatch(std::vector<Component*>& list, unsigned char unusedFlag, Fn fn, bool peersReversed = false);

    std::string name_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Component*> live_;
    // In live_ order: the components that may still use each callback, and those not yet
    // started. A pass over one of them calls what a pass over live_ would.
    std::vector<Component*> stepList_, frameList_, guiList_, unstarted_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::size_t> peers_;  // where the step peers stand in stepList_, kept for reuse
    bool reversePeers_ = false;       // turns about each physics step
    bool building_ = true;
    bool pendingCollect_ = false;
};

// Sends a callback to every enabled component of a node.
template <class Fn>
void sendToComponents(Node* n, Fn fn) {
    if (!n || n->destroyed()) return;
    for (auto& c : n->components())
        if (c->enabled && c->awoken) fn(*c);
}

}  // namespace eng
