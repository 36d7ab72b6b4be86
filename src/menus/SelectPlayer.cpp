/*
 * Runs one character button, with the buttons cooperating through the shared
 * SaveLoad::partida.player. A tap goes through Seleccionar, which clears the highlights, fills the
 * shared labels and picture, stores the id and then lets CargarBloqueo compare the roster record
 * with the star total. The stored id must be set before CargarBloqueo runs, because that method
 * reads it. Each frame the button also watches ADSAndroidVideoBoni::desbloqueoUser, and the
 * selected one answers it.
 */
#include "menus/SelectPlayer.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "settings/ClickSound.h"
#include "menus/UnlockSound.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace qf {

namespace {
constexpr const char* kDesbloqueoButton = "DesbloqueoButton";

void setText(const ObjectRef& holder, std::string text) {
    if (holder)
        if (auto* label = holder->get<UiText>()) label->setText(std::move(text));
}

void setColor(SceneObject* holder, Color color) {
    if (holder)
        if (auto* image = holder->get<UiImage>()) image->color = color;
}

// "Peso: 10"; without the word the bare value, so the label never shows a lone colon.
std::string property(std::string Idioma::*word, int value) {
    // The word is read through the member pointer at each call, so it comes from whatever
    // Config::idioma points to at that moment.
    if (!Config::idioma || ((*Config::idioma).*word).empty()) return std::to_string(value);
    return (*Config::idioma).*word + ": " + std::to_string(value);
}
}  // namespace

const FieldList& SelectPlayer::fieldList() {
    static const FieldList f = {
        field("imageMostrar", &SelectPlayer::imageMostrar),
        field("TextNombre", &SelectPlayer::TextNombre),
        field("TextPeso", &SelectPlayer::TextPeso),
        field("TextFrision", &SelectPlayer::TextFrision),
        field("TextRebote", &SelectPlayer::TextRebote),
        field("Panel", &SelectPlayer::Panel),
        field("TextCantidadEstrella", &SelectPlayer::TextCantidadEstrella),
        field("PanelBloqueo", &SelectPlayer::PanelBloqueo),
        field("LockPlayer", &SelectPlayer::LockPlayer),
        field("butonDesbloqueo", &SelectPlayer::butonDesbloqueo),
        field("peso", &SelectPlayer::peso),
        field("frision", &SelectPlayer::frision),
        field("rebote", &SelectPlayer::rebote),
        field("nombrePlayer", &SelectPlayer::nombrePlayer),
        field("ImageSelectr", &SelectPlayer::ImageSelectr),
        field("idPlayer", &SelectPlayer::idPlayer),
        field("estrellasGanada", &SelectPlayer::estrellasGanada),
    };
    return f;
}

void SelectPlayer::onCreate() {
    audioB = find(ClickSound::kObjectName);
    // This replaces the scene's value even when the lookup finds nothing, which is why each use
    // checks the reference first.
    butonDesbloqueo = find(kDesbloqueoButton);
    audioDesbloqueo = find(UnlockSound::kObjectName);
}

void SelectPlayer::DesabilitarPanels() {
    // A button holds a reference only to its own panel, so all six are cleared by name; whichever
    // was lit before goes dark.
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6"})
        setColor(find(name), Color{195, 133, 184, 0});
}

void SelectPlayer::Seleccionar(bool conBloqueo) {
    DesabilitarPanels();
    setText(TextNombre, nombrePlayer);
    setText(TextPeso, property(&Idioma::peso, peso));
    setText(TextFrision, property(&Idioma::friccion, frision));
    setText(TextRebote, property(&Idioma::rebote, rebote));
    if (imageMostrar)
        if (auto* image = imageMostrar->get<UiImage>()) image->picture = ImageSelectr;
    setColor(Panel.get(), Color{255, 255, 255, 255});
    // Stored before the lock check: CargarBloqueo shows the lock panel only when this id is not 1.
    SaveLoad::partida.player = idPlayer;
    if (conBloqueo) CargarBloqueo();
}

void SelectPlayer::CargarBloqueo() {
    SaveLoad::LoadPlayer();
    // An id outside the roster has no record: it is shown locked, with no count.
    const Player* record = SaveLoad::players.porId(idPlayer);
    // PanelBloqueo and butonDesbloqueo are hidden here as well as shown below, so choosing an open
    // character after a locked one removes what the locked one left.
    if (record && record->abiertoCon(estrellasGanada)) {
        if (PanelBloqueo) PanelBloqueo->setActive(false);
        if (LockPlayer) LockPlayer->setActive(false);
        setColor(&object(), Color{1, 1, 1, 1});
        if (butonDesbloqueo) butonDesbloqueo->setActive(false);
        return;
    }
    // While character 1 is selected (as at the start) no button shows the lock panel.
    if (SaveLoad::partida.player != 1) {
        if (PanelBloqueo) PanelBloqueo->setActive(true);
        if (butonDesbloqueo) butonDesbloqueo->setActive(true);
    }
    // With estrellasGanada 12 and cantidadEstrella 40 the label reads "12/40". It is written even
    // when the panel stays hidden.
    if (record) setText(TextCantidadEstrella, std::to_string(estrellasGanada) + "/" + std::to_string(record->cantidadEstrella));
}

void SelectPlayer::onStart() {
    // Every button writes the same 1, so the order in which they start does not matter. Only the
    // button with id 1 selects itself, passing false because the lock check follows for all
    // buttons anyway.
    SaveLoad::partida.player = 1;
    estrellasGanada = SaveLoad::getCantidadEstrellas();
    if (idPlayer == SaveLoad::partida.player) Seleccionar(false);
    CargarBloqueo();
}

void SelectPlayer::onTap() {
    ClickSound::play(audioB.get());
    Seleccionar(true);
}

void SelectPlayer::onFrame() {
    // Buttons that are not selected leave the flag untouched, so it waits for the selected one
    // whatever the frame order.
    if (!ADSAndroidVideoBoni::desbloqueoUser || idPlayer != SaveLoad::partida.player) return;
    Seleccionar(true);
    // Clearing the flag keeps the refresh and the sound to one run per unlock instead of one per
    // frame.
    ADSAndroidVideoBoni::desbloqueoUser = false;
    UnlockSound::play(audioDesbloqueo.get());
}

}  // namespace qf
