/*
 * Makes a live copy of a catalogue model and paints its material slots. Create fills listColor and
 * both ApplyColors forms push it onto the renderer, so recolouring means editing listColor and
 * then calling one of them.
 */
#include "game/presentation/obj_3d_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/data/obj_3d.h"
#include "game/presentation/game_assets.h"

namespace vantorel {

Obj_3D_Component* Obj_3D_Component::Create(const Obj_3D& record, Transform* parent) {
    GameObject* copy = GameAssets::Shared().models.Instantiate(record.mesh3D, parent);
    if (!copy) return nullptr;
    auto* obj = copy->AddComponent<Obj_3D_Component>();
    obj->mesh3D = copy->GetComponentInChildren<Renderer>(true);
    // A model without a renderer still yields a component, with mesh3D null and listColor empty;
    // ApplyColors then returns at once.
    if (!obj->mesh3D) {
        Log::Warning("The model '{}' draws nothing; it cannot be coloured", record.mesh3D);
        return obj;
    }
    const auto& shared = obj->mesh3D->sharedMaterials();
    // Sized by the model's materials, not the record: with three materials and two recorded
    // colours, slot 2 takes its material's own colour.
    obj->listColor.resize(shared.size());
    for (size_t i = 0; i < shared.size(); ++i)
        obj->listColor[i] = i < record.listColor.size() ? record.listColor[i] : shared[i]->color();
    obj->ApplyColors();
    return obj;
}

void Obj_3D_Component::ApplyColors() {
    if (!mesh3D) return;
    auto mats = mesh3D->materials();
    for (size_t i = 0; i < mats.size() && i < listColor.size(); ++i) mats[i]->SetColor(listColor[i]);
}

void Obj_3D_Component::ApplyColors(const std::shared_ptr<Texture>& texture) {
    if (!mesh3D) return;
    auto mats = mesh3D->materials();
    for (size_t i = 0; i < mats.size(); ++i) {
        if (i < listColor.size()) mats[i]->SetColor(listColor[i]);
        mats[i]->SetMainTexture(texture);
    }
}

}  // namespace vantorel
