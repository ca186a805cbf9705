// Translates the text mesh of its object once, when it is first activated: before its first draw.
#include "localisation/LocalisedTextMesh.h"

#include "engine/render/TextMesh.h"
#include "localisation/Localisation.h"

void LocalisedTextMesh::Awake() {
    if (auto* mesh = GetComponent<engine::TextMesh>()) mesh->text = Localisation::GetString(mesh->text, &GetObject());
}

ENGINE_CLASS(LocalisedTextMesh, engine::Behaviour) {}
