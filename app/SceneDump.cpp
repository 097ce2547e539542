/*
 * Turns the scene tree into text depth first: a parent's line comes before its children's, and all
 * lines gather in one string before any reach the stream. The engine is only read, so a dump runs
 * no frame.
 */
#include "app/SceneDump.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace tessera {

namespace {

// Paths are relative to the root, without the leading slash, as Engine::Find takes them.
std::string PathOf(const GameObject& obj) {
    std::string path = obj.Path();
    return !path.empty() && path[0] == '/' ? path.substr(1) : path;
}

// Quotes and backslashes are escaped and line breaks written as \n, so one object stays one line.
std::string Quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        // The backslash goes in before the character itself, so a"b becomes "a\"b" with the outer
        // quotes.
        if (c == '"' || c == '\\') q += '\\';
        if (c == '\n') {
            q += "\\n";
            continue;
        }
        q += c;
    }
    return q + "\"";
}

void DumpObject(const GameObject& obj, std::string& out) {
    out += "obj " + PathOf(obj) + " active " + (obj.activeInHierarchy() ? "1" : "0");
    if (auto* t = obj.GetComponent<UIText>()) out += " text " + Quoted(t->text);
    if (auto* t = obj.GetComponent<TextMesh>()) out += " text " + Quoted(t->text);
    // The image counts only when no sprite renderer holds a sprite, so a line has at most one
    // sprite field.
    if (auto* s = obj.GetComponent<SpriteRenderer>(); s && s->sprite)
        out += " sprite " + s->sprite->path;
    else if (auto* i = obj.GetComponent<UIImage>(); i && i->sprite)
        out += " sprite " + i->sprite->path;
    // Empty material slots are passed over: with slots {null, A, B} the line names A.
    if (auto* m = obj.GetComponent<MeshRenderer>())
        for (const auto& mat : m->sharedMaterials)
            if (mat) {
                out += " material " + mat->path;
                break;
            }
    Vec3 p = obj.Position();
    char pos[96];
    std::snprintf(pos, sizeof pos, " pos %.3f %.3f %.3f", p.x, p.y, p.z);
    out += pos;
    out += '\n';
    for (const GameObject* child : obj.children()) DumpObject(*child, out);
}

}  // namespace

std::string SceneDump(const Engine& engine) {
    std::string out;
    // Only roots start a walk, since children are reached through their parents and would
    // otherwise appear twice. A root awaiting destruction is left out with its whole subtree.
    for (const GameObject* obj : engine.Objects())
        if (!obj->parent() && !obj->IsDestroyPending()) DumpObject(*obj, out);
    return out;
}

void PrintSceneDump(const Engine& engine, std::FILE* out) {
    std::fputs(SceneDump(engine).c_str(), out);
    std::fflush(out);
}

}  // namespace tessera
