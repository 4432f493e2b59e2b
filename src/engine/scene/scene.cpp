/*
 * Owns a flat list of nodes and drives the callbacks of the components on them. Components enter
 * the scene's lists through track, and each pass goes through dispatch, which also runs a start
 * that is still due. During building, awake is held back until finishBuilding. destroy only marks
 * nodes, so the lists stay intact while a pass runs; collectDestroyed later unlinks and frees
 * them.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/physics/world.h"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Runs while every node and component still exists, so a callback can reach the others.
    for (Component* c : live_)
        if (c && c->awoken) c->onDestroy();
    live_.clear();
    // Components may hold physics objects: drop them before the world.
    for (auto& n : nodes_) n->components_.clear();
    nodes_.clear();
    physics_.reset();
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return *physics_;
}

void Scene::registerNode(Node* n) { n->scene_ = this; }

Node* Scene::createNode(std::string name, Node* parent) {
    auto n = std::make_unique<Node>(std::move(name));
    Node* raw = n.get();
    registerNode(raw);
    nodes_.push_back(std::move(n));
    // Without keepWorld the new node's default local pose counts relative to the parent.
    if (parent) raw->setParent(parent, false);
    return raw;
}

Node* Scene::createTemplate(std::string name) {
    Node* n = createNode(std::move(name));
    // Set on the root alone: isTemplate walks up the parents, so whatever is hung below is inert
    // too.
    n->template_ = true;
    return n;
}

void Scene::track(Component* c) {
    live_.push_back(c);
    for (auto* list : {&stepList_, &frameList_, &guiList_, &unstarted_}) list->push_back(c);
}

template <class Drop>
void Scene::untrack(Drop drop) {
    for (auto* list : {&live_, &stepList_, &frameList_, &guiList_, &unstarted_})
        list->erase(std::remove_if(list->begin(), list->end(), drop), list->end());
}

void Scene::componentAttached(Component* c) {
    if (c->node->isTemplate()) return;
    track(c);
    if (!building_ && !c->awoken) {
        // Set before the call, so nothing that awake triggers can wake this component a second
        // time.
        c->awoken = true;
        c->awake();
    }
}

// Children are created in the source's order, so index k means the same child in both trees, which
// instantiate relies on. The template mark is not copied, so a copy of a template is live.
void Scene::copyInto(const Node& src, Node* dst) {
    dst->tag = src.tag;
    dst->setActive(src.active());
    dst->localPosition = src.localPosition;
    dst->setLocalRotation(src.localRotation());
    dst->localScale = src.localScale;
    for (Node* ch : src.children_) {
        Node* c = createNode(ch->name, dst);
        copyInto(*ch, c);
    }
}

Node* Scene::instantiate(const Node& original, Vec3 position, Vec3 eulerDegrees) {
    Node* root = createNode(original.name + "(Clone)");
    copyInto(original, root);
    root->localPosition = position;
    root->setLocalEulerAngles(eulerDegrees);
    // Components come after the whole tree exists, so creation routines can find bones.
    std::vector<std::pair<const Node*, Node*>> pairs{{&original, root}};
    // The list grows while it is walked, hence the index and the copied pair. A root with children
    // A and B, where A has a child C, gives root, A, B, C.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto [s, d] = pairs[i];
        for (std::size_t k = 0; k < s->children_.size(); ++k) pairs.emplace_back(s->children_[k], d->children_[k]);
    }
    std::vector<Component*> made;
    for (auto [s, d] : pairs)
        for (auto& c : s->components_) {
            auto copy = c->clone();
            copy->node = d;
            made.push_back(copy.get());
            // Bypasses attach, which would run awake before the remaining copies exist.
            d->components_.push_back(std::move(copy));
        }
    for (Component* c : made) track(c);
    if (!building_)
        for (Component* c : made) {
            c->awoken = true;
            c->awake();
        }
    return root;
}

void Scene::destroy(Node* n) {
    if (!n || n->destroyed_) return;
    // Marked first, so a callback that destroys the same node again returns at once.
    n->destroyed_ = true;
    for (auto& c : n->components_)
        if (c->awoken) c->onDestroy();
    for (Node* ch : n->children_) destroy(ch);
    pendingCollect_ = true;
}

Node* Scene::findWithTag(std::string_view tag) const {
    for (auto& n : nodes_)
        if (!n->destroyed_ && n->tag == tag && !n->isTemplate() && n->activeInHierarchy()) return n.get();
    return nullptr;
}

// Unlike findWithTag, this also returns inactive nodes and templates.
Node* Scene::find(std::string_view name) const {
    for (auto& n : nodes_)
        if (n->name == name && !n->destroyed_) return n.get();
    return nullptr;
}

void Scene::finishBuilding() {
    building_ = false;
    // The size is read again each round because awake may add components; those wake on being
    // attached and are skipped here.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && !c->awoken) {
            c->awoken = true;
            c->awake();
        }
    }
}

template <class Fn>
void Scene::dispatch(std::vector<Component*>& list, unsigned char unusedFlag, Fn fn, bool peersReversed) {
    // By index: a callback may add components, which run from the next pass.
    std::size_t n = list.size();
    bool drop = false;
    peers_.clear();
    if (peersReversed)
        for (std::size_t i = 0; i < n; ++i)
            if (list[i] && list[i]->stepPeer) peers_.push_back(i);
    std::size_t nextPeer = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // With peers in slots 1, 3 and 4, slot 1 runs the one from 4, slot 3 its own and slot 4
        // the one from 1.
        if (peersReversed && c && c->stepPeer) c = list[peers_[peers_.size() - 1 - nextPeer++]];
        // A component skipped here stays listed, and its start waits for the first pass that finds
        // it enabled and active.
        if (!c || !c->enabled || !c->awoken || c->node->destroyed_ || !c->node->activeInHierarchy()) continue;
        if (!c->started) {
            c->started = true;
            c->start();
            // start may have destroyed the node or disabled the component.
            if (c->node->destroyed_ || !c->enabled) continue;
        }
        fn(*c);
        drop = drop || (c->unused & unusedFlag);
    }
    // Erased only after the loop, since the slots in peers_ and the index must hold during it. A
    // flag of 0 never drops anything.
    if (drop)
        list.erase(std::remove_if(list.begin(), list.end(), [unusedFlag](Component* c) { return c && (c->unused & unusedFlag); }),
                   list.end());
}

void Scene::runStarts() {
    // The callback is empty because dispatch itself calls start; components that could not start
    // yet remain for the next call.
    dispatch(unstarted_, 0, [](Component&) {});
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), [](Component* c) { return c && c->started; }),
                     unstarted_.end());
}

void Scene::fixedUpdate() {
    dispatch(stepList_, Component::kNoFixedUpdate, [](Component& c) { c.fixedUpdate(); }, reversePeers_);
    reversePeers_ = !reversePeers_;
}

void Scene::update() {
    dispatch(frameList_, Component::kNoUpdate, [](Component& c) { c.update(); });
}

void Scene::onGUI() {
    dispatch(guiList_, Component::kNoGui, [](Component& c) { c.onGUI(); });
}

void Scene::applicationPause(bool paused) {
    dispatch(live_, 0, [paused](Component& c) { c.onApplicationPause(paused); });
}

void Scene::collectDestroyed() {
    if (!pendingCollect_) return;
    pendingCollect_ = false;
    // Comes first, while the node pointers the test reads are still valid.
    untrack([](Component* c) { return !c || c->node->destroyed_; });
    for (auto& n : nodes_)
        if (n->destroyed_ && n->parent_ && !n->parent_->destroyed_) {
            // Only the top of a destroyed subtree hangs on a surviving parent; the links below it
            // go with their nodes.
            auto& sib = n->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), n.get()), sib.end());
        }
    // All components go before any node is freed, so their destructors still find the nodes in
    // place.
    for (auto& n : nodes_)
        if (n->destroyed_) n->components_.clear();
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [](auto& n) { return n->destroyed_; }),
                 nodes_.end());
}

void Scene::makePersistent(Node* n) {
    while (n->parent_) n = n->parent_;
    n->persistent_ = true;
}

std::vector<std::unique_ptr<Node>> Scene::releasePersistent() {
    std::vector<std::unique_ptr<Node>> out;
    // The mark sits on the root, so a whole tree leaves together. Moving the owners leaves the
    // nodes where they are, and parent and child pointers stay valid.
    auto inPersistent = [](Node* n) {
        while (n->parent_) n = n->parent_;
        return n->persistent_ && !n->destroyed_;
    };
    untrack([&](Component* c) { return c && inPersistent(c->node); });
    for (auto& n : nodes_)
        if (inPersistent(n.get())) out.push_back(std::move(n));
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
    return out;
}

void Scene::adopt(std::unique_ptr<Node> n) {
    registerNode(n.get());
    // Components keep their awoken and started flags, so those already started do not start again;
    // runStarts drops them from unstarted_.
    for (auto& c : n->components_) track(c.get());
    nodes_.push_back(std::move(n));
}

}  // namespace eng
