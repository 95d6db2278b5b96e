/*
 * Test fixtures derive from the scene, place colliders with its helpers and add a Rigidbody to
 * whatever should move. Recorders added to the same objects collect the calls made while the world
 * steps, and the tests then compare those lists with the colliders they expect.
 */
#pragma once
// A test world with physics and the project's layers, and quick ways to place bodies and colliders.
#include <vector>

#include "TestWorld.h"
#include "platform/content/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace gyre::testing {

// Remembers every contact and trigger call its object gets.
class ContactRecorder : public platform::Component {
public:
    // Filled in step with details: index i in both comes from the same call. Repeats are kept, so
    // the size shows whether a contact was told once or again.
    std::vector<platform::Collider*> contacts;
    std::vector<platform::Contact> details;
    std::vector<platform::Collider*> triggers;

protected:
    void OnContact(const platform::Contact& contact) override {
        contacts.push_back(contact.collider);
        details.push_back(contact);
    }
    void OnTriggered(platform::Collider& other) override { triggers.push_back(&other); }
};

class PhysicsScene : public TestWorld {
protected:
    // Runs before any derived fixture's constructor, so one that calls Ground() there already
    // finds the layer names loaded.
    PhysicsScene() { platform::Layers::Load(GYRE_SOURCE_DIR "/content"); }

    platform::PhysicsWorld& physics() { return world.Service<platform::PhysicsWorld>(); }

    static int Layer(const char* name) { return platform::Layers::NameToLayer(name); }

    // Here at is the centre and size the full edge lengths: height 1 at y = -0.5 spans -1 to 0.
    platform::SceneObject& Box(const char* name, platform::Vec3 at, platform::Vec3 size,
                               const char* layer = "Default") {
        platform::SceneObject& o = world.CreateObject(name);
        o.layer(Layer(layer));
        o.transform().position(at);
        o.Add<platform::BoxCollider>().size(size);
        return o;
    }
    platform::SceneObject& Ball(const char* name, platform::Vec3 at, float radius, const char* layer = "Default") {
        platform::SceneObject& o = world.CreateObject(name);
        o.layer(Layer(layer));
        o.transform().position(at);
        o.Add<platform::SphereCollider>().radius(radius);
        return o;
    }
    // A flat static floor whose top is at y = 0.
    platform::SceneObject& Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Ground"); }
};

}  // namespace gyre::testing
