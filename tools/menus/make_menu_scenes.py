#!/usr/bin/env python3
"""Writes the menu scenes (assets/scenes/Splash.json, MainMenu.json, story1.json and
"story end game.json"), the comics' animators and the map's
button templates (assets/resources/UI/Map*.json) from the layout below.

The scenes are long, regular trees of rectangles, images, texts and buttons; laying them out here
keeps every button the same size and every panel the same look. Run it after changing the layout:

    tools/menus/make_menu_scenes.py
"""
import json
import math
import os
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
INK = "#1d1a2b"
GOLD = "#e9c46a"
SLICED32 = {"left": 32, "bottom": 32, "right": 32, "top": 32}
BOARD = [0.11, 0.1, 0.17, 1]  # the dark behind the comics' pictures


def rect(size=None, pos=(0, 0), anchor=(0.5, 0.5), stretch=False, pivot=None):
    fields = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size or (0, 0))} if stretch else \
        {"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def image(sprite=None, color=None, sliced=None, hits=True):
    fields = {}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
        fields["border"] = sliced
    if color:
        fields["color"] = color
    if not hits:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size=32, color=None, bold=True, align="MiddleCenter", localised=False, fit=True):
    fields = {"text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if bold:
        fields["font"] = "Fonts/DejaVuSans-Bold"
    if color:
        fields["color"] = color
    if fit:
        fields["bestFit"] = True
        fields["minFontSize"] = 14
    comps = [{"type": "Text", "fields": fields}]
    if localised:
        comps.append({"type": "LocalisedUIText"})
    return comps


def obj(name, components, children=None, id=None, active=True):
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, size, pos, box, **kw):
    return obj(name, [rect(box, pos)] + text(value, size, **kw), id=kw.pop("id", None) if False else None)


def call(target, method, argument=None):
    c = {"target": {"ref": target}, "method": method}
    if argument is not None:
        c["argument"] = str(argument)
    return c


def button(name, key, pos, size=(260, 90), calls=(), id=None, sprite="Art/UI/Button", label_size=32,
           localised=True, extra=(), children=(), label_id=None, active=True):
    lab = obj("Label", [rect(stretch=True, size=(-24, -12))] + text(key, label_size, localised=localised), id=label_id)
    return obj(name, [rect(size, pos), image(sprite, sliced=SLICED32 if sprite == "Art/UI/Button" else None),
                      {"type": "Button", "fields": {"onClick": list(calls)}}] + list(extra),
               [lab] + list(children), id=id, active=active)


def icon_button(name, sprite, pos, size, calls, id=None, image_id=None):
    return obj(name, [rect(size, pos), image("Art/UI/Control"), {"type": "Button", "fields": {"onClick": list(calls)}}],
               [obj("Icon", [rect(stretch=True, size=(-size[0] * 0.4, -size[1] * 0.4)), image(sprite, hits=False)],
                    id=image_id)], id=id)


def card(name, size, pos=(0, 0), children=(), id=None):
    return obj(name, [rect(size, pos), image("Art/UI/Panel", sliced=SLICED32)], list(children), id=id)


def panel(name, id, children, active=True, dim=True, select=True):
    comps = [rect(stretch=True)]
    if select:
        comps.insert(0, {"type": "SelectFirstButton"})
    kids = [obj("Dim", [rect(stretch=True), image(color=[0.04, 0.03, 0.08, 0.6])])] if dim else []
    return obj(name, comps, kids + list(children), id=id, active=active)


def localise_in_one_go(panel_obj, prefix):
    """Moves the translation of every localised label below `panel_obj` into one
    LocalisedUIInChildren on the panel itself; labels without an id get `prefix` + a number."""
    refs = []

    def tag(o):
        if any(c.get("type") == "LocalisedUIText" for c in o["components"]):
            comps = [c for c in o["components"] if c.get("type") != "LocalisedUIText"]
            if "id" not in o:
                rebuilt = obj(o["name"], comps, o.get("children"), id="%s%d" % (prefix, len(refs) + 1), active=o.get("active", True))
                o.clear()
                o.update(rebuilt)
            else:
                o["components"] = comps
            refs.append({"ref": o["id"]})
        for child in o.get("children", []):
            tag(child)

    tag(panel_obj)
    panel_obj["components"].append({"type": "LocalisedUIInChildren", "fields": {"texts": refs}})
    return panel_obj


def title(key, pos, size=52, box=(760, 80)):
    return obj("Title", [rect(box, pos)] + text(key, size, GOLD, localised=True))


def loading_screen(id, bar, fill, percent, active=False):
    return obj("Loading", [rect(stretch=True), image("Art/UI/StartBackdrop")], [
        obj("Title", [rect((760, 80), (0, 80))] + text("loading", 52, GOLD, localised=True)),
        obj("Bar", [rect((800, 36), (0, -10)), image("Art/UI/BarBack", sliced={"left": 15, "bottom": 15, "right": 15, "top": 15}, hits=False),
                    {"type": "Slider", "fields": {"fillRect": {"ref": fill}}}],
            [obj("Fill", [rect(stretch=True, size=(-8, -8)), image("Art/UI/BarFill", GOLD, sliced={"left": 11, "bottom": 11, "right": 11, "top": 11}, hits=False)], id=fill)], id=bar),
        obj("Percent", [rect((400, 70), (0, -80))] + text("0%", 44), id=percent),
    ], id=id, active=active)


def sound_manager():
    return obj("Sound", [{"type": "SoundManager", "fields": {
        "beginSoundInMainMenu": "Sound/ui_level_start", "musicsMenu": "Music/music_menu",
        "musicWorldChoose": "Music/music_world", "musicsGame": "Music/music_menu", "musicsGameVolume": 0.5,
        "musicFinishPanel": "Sound/ui_finish_jingle", "soundPurchased": "Sound/ui_purchased",
        "soundUpgrade": "Sound/ui_upgrade", "soundNotEnoughCoin": "Sound/ui_not_enough_coins",
        "soundClick": "Sound/ui_click"}}])


def backdrop():
    """The menu's world-space backdrop: sky, far and near hills drifting at their own pace."""
    layers = [("Sky", "Art/Background/Dusk", 0.0, 0, (0, 0)), ("Mountains", "Art/Background/Mountains", 0.25, 1, (0, -1.5)),
              ("HillsFar", "Art/Background/HillsFar", 0.5, 2, (0, -2.6)), ("Hills", "Art/Background/Hills", 1.0, 3, (0, -3.4))]
    out = []
    for name, sprite, depth, order, pos in layers:
        comps = [{"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order - 20}}]
        if depth:
            comps.append({"type": "MenuParallax", "fields": {"depth": depth, "amplitude": 0.6, "speed": 0.12}})
        out.append({"name": name, "transform": {"position": [pos[0], pos[1]], "scale": [1.25, 1.25]}, "components": comps})
    return out


def dumps(value, indent=0):
    """JSON with anything that fits on a line of 120 characters kept on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 120 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(v, indent + 2) for v in value) + "\n" + " " * indent + "]"


def write(path, header, data):
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8") as f:
        f.write(header)
        f.write(dumps(data))
        f.write("\n")


# --- the map's templates -------------------------------------------------------------------------

def level_button():
    return obj("LevelButton", [
        rect((112, 112)), image("Art/Menu/LevelDisc"),
        {"type": "Button", "fields": {"onClick": [call("self", "LoadScene")]}},
        {"type": "MainMenu_Level", "fields": {
            "loadSceneManual": True, "loadSceneManualName": "story1",
            "imgLock": {"ref": "lock"}, "imgOpen": {"ref": "open"}, "imgPass": {"ref": "pass"},
            "TextLevel": {"ref": "number"}, "StarGroup": {"ref": "stars"},
            "Star1": {"ref": "star1"}, "Star2": {"ref": "star2"}, "Star3": {"ref": "star3"}}}],
        [obj("Open", [rect((140, 140)), image("Art/Menu/LevelNext", hits=False),
                          {"type": "AutoScale", "fields": {"scaleA": [1, 1, 1], "scaleB": [1.12, 1.12, 1], "speedAB": 1.5, "speedBA": 1.5}}], id="open"),
         obj("Number", [rect((90, 70), (0, 4))] + text("1", 44, "#ffffff"), id="number"),
         obj("Lock", [rect((60, 60), (0, 4)), image("Art/Menu/Lock", hits=False)], id="lock"),
         obj("Pass", [rect((40, 40), (42, 42)), image("Art/Menu/Passed", hits=False)], id="pass"),
         obj("Scrolls", [rect((120, 40), (0, -62))], [
             obj("Star%d" % n, [rect((34, 34), (-38 + 38 * (n - 1), 0)), image("Art/UI/Scroll", hits=False)], id="star%d" % n)
             for n in (1, 2, 3)], id="stars")], id="self")


def world_tab():
    return obj("WorldTab", [rect((130, 70)), image("Art/UI/Button", sliced=SLICED32), {"type": "Button"},
                            {"type": "MainMenu_World", "fields": {"Locked": {"ref": "locked"}}}],
               [obj("Label", [rect(stretch=True, size=(-20, -10))] + text("World", 24)),
                obj("Locked", [rect((44, 44), (50, 22)), image("Art/Menu/Lock", hits=False)], id="locked")])


def dot():
    return obj("Dot", [rect((28, 28)), image("Art/Menu/Dot", hits=False)])


# --- the main menu ---------------------------------------------------------------------------------

def coins_pill(pos, id):
    return obj("Coins", [rect((220, 70), pos), image("Art/UI/Pill", sliced={"left": 28, "bottom": 28, "right": 28, "top": 28}, hits=False),
                         {"type": "MainMenuUpdateCoins", "fields": {"coins": {"ref": id}}}],
               [obj("Icon", [rect((48, 48), (-70, 0)), image("Art/UI/Coin", hits=False)]),
                obj("Count", [rect((130, 50), (25, 0))] + text("0", 34, align="MiddleLeft"), id=id)])


def logo(size, pos):
    """The title logo, in the device's language."""
    return obj("Logo", [rect(size, pos), image("Art/Menu/LogoEn", hits=False),
                        {"type": "LocaliseLogo", "fields": {"_logoEn": "Art/Menu/LogoEn", "_logoFr": "Art/Menu/LogoFr"}}])


def cheat_strip(y):
    """The developer's cheats: coins, lives, all levels open. The strip hides itself unless the
    "DeveloperMode" preference is set."""
    small = dict(size=(200, 56), label_size=22, localised=False)
    return obj("Cheats", [rect((1120, 64), (0, y)), image("Art/UI/Pill", sliced={"left": 28, "bottom": 28, "right": 28, "top": 28}, hits=False),
                          {"type": "CheatManager", "fields": {"goldText": {"ref": "cheatGold"}, "livesText": {"ref": "cheatLives"}}}], [
        obj("Gold", [rect((200, 50), (-440, 0))] + text("", 22, GOLD, align="MiddleLeft"), id="cheatGold"),
        obj("Lives", [rect((200, 50), (-240, 0))] + text("", 22, GOLD, align="MiddleLeft"), id="cheatLives"),
        button("AddGold", "+1000 Gold", (-10, 0), calls=[call("cheats", "Add_Gold", 1000)], **small),
        button("AddLives", "+10 Lives", (200, 0), calls=[call("cheats", "Add_Lives", 10)], **small),
        button("UnlockLevels", "Unlock levels", (410, 0), calls=[call("cheats", "UnlockLevels")], **small),
    ], id="cheats")


def start_menu():
    return obj("StartMenu", [{"type": "SelectFirstButton"}, rect(stretch=True)], [
        logo((720, 176), (0, 240)),
        obj("Tagline", [rect((900, 40), (0, 130))] + text("menu_tagline", 28, "#ffffff", localised=True)),
        button("Play", "menu_play", (0, 20), (340, 110), [call("home", "OpenWorldChoose")], label_size=44),
        button("Shop", "menu_shop", (-190, -110), (300, 90), [call("home", "OpenShop", "true")]),
        button("Settings", "menu_settings", (190, -110), (300, 90), [call("home", "OpenSettings", "true")]),
        button("Help", "menu_help", (-250, -220), (240, 80), [call("helper", "ShowHelper")], label_size=28),
        # Practice opens the gameplay scene with no level chosen: the practice map.
        button("Practice", "menu_practice", (0, -220), (240, 80), [call("practice", "Open")], id="practice", label_size=28,
               extra=[{"type": "OpenScene", "fields": {"sceneName": "Playing"}}]),
        button("Exit", "menu_exit", (250, -220), (240, 80), [call("home", "TurnExitPanel", "true")], label_size=28),
        obj("Attempts", [rect((400, 40), (20, 20), anchor=(0, 0), pivot=(0, 0))] + text("", 26, align="LowerLeft"), id="attempts"),
        coins_pill((-140, -60), "menuCoins") | {"components": [rect((220, 70), (-140, -60), anchor=(1, 1)),
                                                               image("Art/UI/Pill", sliced={"left": 28, "bottom": 28, "right": 28, "top": 28}, hits=False),
                                                               {"type": "MainMenuUpdateCoins", "fields": {"coins": {"ref": "menuCoins"}}}]},
    ], id="startMenu")


def toggle_row(name, key, y, method, state_id, x=0):
    return obj(name, [rect((520, 64), (x, y)), image("Art/UI/Button", sliced=SLICED32),
                      {"type": "Button", "fields": {"onClick": [call("settingsPanel", method)]}}],
               [obj("Label", [rect((320, 50), (-72, 0))] + text(key, 26, align="MiddleLeft", localised=True)),
                obj("State", [rect((140, 50), (170, 0))] + text("", 26, GOLD), id=state_id)])


def slider_row(name, key, y, method, slider_id, fill_id, x=0):
    return obj(name, [rect((520, 64), (x, y))], [
        obj("Label", [rect((200, 50), (-160, 0))] + text(key, 26, align="MiddleLeft", localised=True)),
        obj("Track", [rect((300, 30), (100, 0)), image("Art/UI/BarBack", sliced={"left": 15, "bottom": 15, "right": 15, "top": 15}),
                      {"type": "Button"},
                      {"type": "Slider", "fields": {"fillRect": {"ref": fill_id}, "keyStep": 0.1,
                                                     "onValueChanged": [call("settingsPanel", method)]}}],
            [obj("Fill", [rect(stretch=True, size=(-8, -8)), image("Art/UI/BarFill", GOLD, sliced={"left": 11, "bottom": 11, "right": 11, "top": 11}, hits=False)], id=fill_id)],
            id=slider_id)])


def settings_panel():
    left, right = -280, 280
    rows = [
        icon_button("SoundToggle", "Art/UI/SoundOn", (left - 150, 190), (110, 110), [call("home", "TurnSound")], image_id="soundImage"),
        icon_button("MusicToggle", "Art/UI/MusicOn", (left - 20, 190), (110, 110), [call("home", "TurnMusic")], image_id="musicImage"),
        obj("SwitchesLabel", [rect((200, 50), (left + 150, 190))] + text("sound_music", 26, localised=True)),
        slider_row("MusicVolume", "music_volume", 100, "SetMusicVolume", "musicSlider", "musicFill", left),
        slider_row("SoundVolume", "effects_volume", 30, "SetSoundVolume", "soundSlider", "soundFill", left),
        toggle_row("FullScreen", "full_screen", -40, "ToggleFullScreen", "fullScreenState", left),
        toggle_row("Language", "language", -110, "NextLanguage", "languageState", left),
        toggle_row("ScreenShake", "screen_shake", 190, "ToggleScreenShake", "shakeState", right),
        toggle_row("SpeedrunTimer", "speedrun_timer", 120, "ToggleSpeedrunTimer", "timerState", right),
        toggle_row("CoyoteTime", "coyote_time", 50, "ToggleCoyoteTime", "coyoteState", right),
        toggle_row("JumpBuffer", "jump_buffer", -20, "ToggleJumpBuffer", "bufferState", right),
        button("Keys", "key_bindings", (right, -110), (520, 64), [call("keysPanel", "Open")], label_size=26),
        button("Reset", "reset_progress", (left, -200), (360, 70), [call("home", "AskReset", "true")], label_size=26),
        button("Back", "back", (right, -200), (360, 70), [call("home", "OpenSettings", "false")], label_size=28),
    ]
    rows.append(cheat_strip(-275))
    settings = panel("Settings", "settings", [card("Card", (1180, 680), children=[title("menu_settings", (0, 285))] + rows)],
                     active=False) | {"components": [{"type": "SelectFirstButton"}, rect(stretch=True), {"type": "SettingsPanel", "fields": {
                     "musicSlider": {"ref": "musicSlider"}, "soundSlider": {"ref": "soundSlider"},
                     "fullScreenState": {"ref": "fullScreenState"}, "languageState": {"ref": "languageState"},
                     "shakeState": {"ref": "shakeState"}, "timerState": {"ref": "timerState"},
                     "coyoteState": {"ref": "coyoteState"}, "bufferState": {"ref": "bufferState"}}}], "id": "settingsPanel"}
    return localise_in_one_go(settings, "settingsLabel")


def keys_panel():
    rows = []
    actions = [("keyMoveLeft", "key_left"), ("keyMoveRight", "key_right"), ("keyMoveDown", "key_down"), ("keyJump", "key_jump"),
               ("keyMelee", "key_sword"), ("keyNormalBullet", "key_dart"), ("keyPowerBullet", "key_power_dart"),
               ("keyGod", "key_god"), ("keyDogge", "key_dodge"), ("keyPause", "key_pause")]
    labels = []
    for i, (field, key) in enumerate(actions):
        x = -280 if i < 5 else 280
        y = 170 - 70 * (i % 5)
        rows.append(obj(field, [rect((520, 60), (x, y)), image("Art/UI/Button", sliced=SLICED32),
                                {"type": "Button", "fields": {"onClick": [call("keysPanel", "Listen", i)]}}],
                        [obj("Label", [rect((330, 46), (-85, 0))] + text(key, 24, align="MiddleLeft", localised=True)),
                         obj("Key", [rect((150, 46), (175, 0))] + text("", 24, GOLD), id="key%d" % i)]))
        labels.append({"ref": "key%d" % i})
    rows.append(obj("Message", [rect((1000, 44), (0, -190))] + text("", 24, "#ffffff"), id="keysMessage"))
    rows.append(button("Defaults", "reset_defaults", (-200, -250), (360, 64), [call("keysPanel", "ResetToDefaults")], label_size=26))
    rows.append(button("Back", "back", (200, -250), (360, 64), [call("keysPanel", "Close")], label_size=26))
    p = panel("KeyBindings", "keysPanel", [card("Card", (1180, 640), children=[title("key_bindings", (0, 270))] + rows)], active=False)
    p["components"].append({"type": "KeyBindingPanel", "fields": {"keyTexts": labels, "message": {"ref": "keysMessage"}}})
    return p


def shop_panel():
    def buy(name, icon, key, x, method, price_id, count_id, id=None):
        return obj(name, [rect((240, 230), (x, 150)), image("Art/UI/Panel", sliced=SLICED32)], [
            obj("Icon", [rect((80, 80), (0, 55)), image(icon, hits=False)]),
            obj("Name", [rect((220, 36), (0, 0))] + text(key, 24, localised=True)),
            obj("Count", [rect((220, 30), (0, -30))] + text("", 20, "#ffffff", bold=False), id=count_id),
            button("Buy", "", (0, -80), (180, 60), [call("shopItems", method)], localised=False, label_id=price_id,
                   children=[obj("Coin", [rect((30, 30), (-60, 0)), image("Art/UI/Coin", hits=False)])]),
        ], id=id)

    consumables = obj("Consumables", [rect(stretch=True), {"type": "MainMenuShopItems", "fields": {
        "boughtSound": "Sound/ui_purchased", "livePriceTxt": {"ref": "livePrice"}, "bulletPriceTxt": {"ref": "dartPrice"},
        "powerBulletPriceTxt": {"ref": "powerPrice"}, "godPriceTxt": {"ref": "godPrice"}, "livesTxt": {"ref": "liveCount"},
        "bulletTxt": {"ref": "dartCount"}, "powerBulletTxt": {"ref": "powerCount"}, "godItemTxt": {"ref": "godCount"},
        "normalBtn": {"ref": "dartTile"}}}], [
        buy("Life", "Art/UI/Heart", "shop_life", -420, "BuyLive", "livePrice", "liveCount"),
        buy("Dart", "Art/UI/Dart", "shop_dart", -150, "BuyBullet", "dartPrice", "dartCount", id="dartTile"),
        buy("PowerDart", "Art/UI/Throw", "shop_power_dart", 120, "BuyPowerBullet", "powerPrice", "powerCount"),
        buy("God", "Art/UI/Ring", "shop_god", 390, "BuyGodItem", "godPrice", "godCount"),
    ], id="shopItems")

    tables = {"sword": [(100, 5), (250, 10), (500, 20), (900, 35)], "dart": [(100, 5), (250, 10), (500, 15), (900, 25)],
              "dartHoler": [(150, 2), (300, 4), (600, 7), (1000, 10)], "shield": [(200, 1), (400, 2), (800, 3)],
              "doggeRecharge": [(200, 1), (600, 2)]}
    icons = {"sword": "Art/UI/Sword", "dart": "Art/UI/Dart", "dartHoler": "Art/UI/Throw", "shield": "Art/UI/Heart", "doggeRecharge": "Art/UI/Dodge"}
    lines = []
    for i, (line, table) in enumerate(tables.items()):
        y = -30 - 58 * i
        dots = [obj("Dot%d" % d, [rect((22, 22), (60 + 28 * d, 0)), image("Art/Menu/Dot", hits=False)], id="%sDot%d" % (line, d)) for d in range(4)]
        lines.append(obj("Upgrade " + line, [rect((600, 54), (-250, y)), image("Art/UI/Pill", sliced={"left": 28, "bottom": 28, "right": 28, "top": 28}),
                                              {"type": "UpgradeItemUI", "fields": {
                                                  "upgradeType": line, "itemName": "upgrade_" + line,
                                                  "itemUpgrade": [{"price": p, "power": w} for p, w in table],
                                                  "upgradeDots": [{"ref": "%sDot%d" % (line, d)} for d in range(4)],
                                                  "dotImageOn": "Art/UI/Scroll", "dotImageOff": "Art/UI/ScrollEmpty",
                                                  "nameTxt": {"ref": "up" + line + "Name"}, "extraTxt": {"ref": "up" + line + "Extra"},
                                                  "coinTxt": {"ref": "up" + line + "Price"}, "upgradeButton": {"ref": "up" + line + "Buy"}}}],
                         [obj("Icon", [rect((40, 40), (-270, 0)), image(icons[line], hits=False)]),
                          obj("Name", [rect((190, 40), (-150, 0))] + text("", 22, align="MiddleLeft"), id="up" + line + "Name"),
                          obj("Extra", [rect((60, 40), (0, 0))] + text("", 22, GOLD), id="up" + line + "Extra")] + dots +
                         [button("Buy", "", (230, 0), (130, 46), [call(line + "Line", "Upgrade")], localised=False,
                                 label_id="up" + line + "Price", id="up" + line + "Buy", label_size=22)], id=line + "Line"))

    cards = []
    art = {"Balanced": "Art/Hero/", "Swift": "Art/Heroes/Swift/", "Heavy": "Art/Heroes/Heavy/"}
    for i, (cid, name, price) in enumerate([(1, "Balanced", 0), (2, "Swift", 200), (3, "Heavy", 300)]):
        x = 200 + 150 * i
        cards.append(obj("Character " + name, [rect((140, 250), (x, -120)), image("Art/UI/Panel", sliced=SLICED32),
                                               {"type": "Button", "fields": {"onClick": [call("char%d" % cid, "Pick")]}},
                                               {"type": "MainMenu_ChracterChoose", "fields": {
                                                   "characterID": cid, "price": price, "CharacterPrefab": {"template": "Characters/" + name},
                                                   "unlockDefault": cid == 1, "UnlockButton": {"ref": "unlock%d" % cid},
                                                   "pricetxt": {"ref": "charPrice%d" % cid}, "state": {"ref": "charState%d" % cid},
                                                   "pickSound": "Sound/ui_upgrade"}}],
                         [obj("Body", [rect((64, 64), (0, 38)), image(art[name] + "Body", hits=False)]),
                          obj("Head", [rect((64, 64), (0, 82)), image(art[name] + "Head", hits=False)]),
                          obj("Name", [rect((130, 34), (0, -22))] + text("hero_" + name.lower(), 22, localised=True)),
                          obj("State", [rect((130, 30), (0, -55))] + text("", 20, GOLD), id="charState%d" % cid),
                          obj("Unlock", [rect((120, 50), (0, -95)), image("Art/UI/Button", sliced=SLICED32),
                                         {"type": "Button", "fields": {"onClick": [call("char%d" % cid, "Unlock")]}}],
                              [obj("Price", [rect((80, 40), (12, 0))] + text("", 22), id="charPrice%d" % cid),
                               obj("Coin", [rect((26, 26), (-38, 0)), image("Art/UI/Coin", hits=False)])], id="unlock%d" % cid)],
                         id="char%d" % cid))

    tiles = obj("Tiles", [rect((10, 10), (0, 0))], [
        obj("Video", [rect((10, 10), (0, 0)), {"type": "ShopItemUI", "fields": {"itemType": "watchVideo", "rewarded": 100}}]),
        # The lives tile writes the life card's count.
        obj("Lives", [rect((10, 10), (0, 0)), {"type": "ShopItemUI", "fields": {"itemType": "buyLive", "price": 10,
                                                                               "rewardedTxt": {"ref": "liveCount"}}}])])
    return localise_in_one_go(panel("Shop", "shop", [card("Card", (1240, 680), children=[
        title("menu_shop", (0, 295)), coins_pill((480, 295), "shopCoins"), consumables,
        obj("UpgradesTitle", [rect((600, 40), (-250, 20))] + text("shop_upgrades", 28, GOLD, localised=True)),
        obj("CharactersTitle", [rect((460, 40), (350, 20))] + text("shop_characters", 28, GOLD, localised=True)),
        tiles] + lines + cards + [
        button("Back", "back", (450, -300), (220, 60), [call("home", "OpenShop", "false")], label_size=26)])], active=False), "shopLabel")


def worlds_choose():
    return obj("WorldsChoose", [{"type": "SelectFirstButton"}, rect(stretch=True)], [
        obj("Map", [rect(stretch=True), {"type": "MapControllerUI", "fields": {
            "BlockLevel": {"ref": "strip"}, "levelPerBlock": 10, "step": 720, "music": "Music/music_world",
            "btnNext": {"ref": "next"}, "btnPre": {"ref": "pre"},
            "levelButton": {"template": "UI/MapLevelButton"}, "dotTemplate": {"template": "UI/MapDot"},
            "dotsRoot": {"ref": "dots"}, "worldTemplate": {"template": "UI/MapWorldTab"}, "worldsRoot": {"ref": "worlds"},
            "pageBackgrounds": ["Art/Menu/Page1", "Art/Menu/Page2", "Art/Menu/Page3"]}}], [
            obj("Title", [rect((600, 70), (0, 310))] + text("choose_level", 44, GOLD, localised=True)),
            obj("Worlds", [rect((900, 70), (0, 240))], id="worlds"),
            obj("Strip", [rect((720, 460), (0, -20))], id="strip"),
            obj("Dots", [rect((400, 40), (0, -280))], id="dots"),
            icon_button("Previous", "Art/UI/ArrowLeft", (-440, -20), (110, 110), [call("map", "Pre")], id="pre"),
            icon_button("Next", "Art/UI/ArrowRight", (440, -20), (110, 110), [call("map", "Next")], id="next"),
        ], id="map"),
        button("Back", "back", (-520, 300), (200, 70), [call("home", "OpenStartMenu")], label_size=28),
    ], id="worldsChoose", active=False)


def confirm(name, id, key, yes_calls, no_calls, yes_key="yes", no_key="no"):
    return panel(name, id, [card("Card", (760, 380), children=[
        obj("Question", [rect((660, 150), (0, 60))] + text(key, 36, localised=True)),
        button("Yes", yes_key, (-160, -100), (240, 90), yes_calls),
        button("No", no_key, (160, -100), (240, 90), no_calls)])], active=False)


def main_menu():
    canvas = obj("Menu", [rect(stretch=True), {"type": "Canvas"}], [
        start_menu(), worlds_choose(), settings_panel(), keys_panel(), shop_panel(),
        panel("Help", "help", [card("Card", (900, 520), children=[
            title("menu_help", (0, 200)),
            obj("Text", [rect((800, 300), (0, 0))] + text("help_text", 28, bold=False, localised=True)),
            button("Close", "close", (0, -195), (240, 80), [call("helper", "HideHelper")])])], active=False),
        confirm("ExitPanel", "exitPanel", "exit_confirm", [call("home", "ExitGame")], [call("home", "TurnExitPanel", "false")]),
        confirm("AskReset", "askReset", "reset_confirm", [call("reset", "Reset")], [call("home", "AskReset", "false")]),
        panel("GameCompleted", "finishGame", [card("Card", (820, 420), children=[
            title("game_completed_title", (0, 140)),
            obj("Text", [rect((720, 140), (0, 30))] + text("game_completed", 30, bold=False, localised=True)),
            button("Close", "close", (0, -130), (260, 90), [call("home", "FinishGame", "false")])])], active=False),
        panel("NotEnoughCoins", "notEnoughPanel", [card("Card", (640, 320), children=[
            obj("Text", [rect((560, 120), (0, 50))] + text("not_enough_coins", 34, localised=True)),
            button("Close", "close", (0, -90), (240, 80), [call("notEnough", "Close")])])], active=True),
        loading_screen("loading", "loadBar", "loadFill", "percent"),
    ], id="home")
    canvas["components"] += [
        {"type": "MainMenuHomeScene", "fields": {
            "StartMenu": {"ref": "startMenu"}, "WorldsChoose": {"ref": "worldsChoose"}, "LoadingScreen": {"ref": "loading"},
            "Shop": {"ref": "shop"}, "Settings": {"ref": "settingsPanel"}, "finishGame": {"ref": "finishGame"},
            "exitPanel": {"ref": "exitPanel"}, "AskResetPanel": {"ref": "askReset"}, "attemptTxt": {"ref": "attempts"},
            "soundImage": {"ref": "soundImage"}, "musicImage": {"ref": "musicImage"},
            "soundImageOn": "Art/UI/SoundOn", "soundImageOff": "Art/UI/SoundOff",
            "musicImageOn": "Art/UI/MusicOn", "musicImageOff": "Art/UI/MusicOff",
            "slider": {"ref": "loadBar"}, "progressText": {"ref": "percent"}}},
        {"type": "BackButton", "fields": {"currentScene": "MainMenu", "quitObj": {"ref": "exitPanel"},
                                           "mainMenuController": {"ref": "home"}, "shop": {"ref": "shop"},
                                           "settings": {"ref": "settingsPanel"}, "levelSelect": {"ref": "worldsChoose"},
                                           "keyBindings": {"ref": "keysPanel"}}},
    ]
    helper = {"name": "Helper", "id": "helper", "components": [{"type": "MainMenuHelper", "fields": {"Helper": {"ref": "help"}}}]}
    reset = {"name": "ResetData", "id": "reset", "components": [{"type": "ResetData"}]}
    popup = {"name": "NotEnoughCoinsPopup", "id": "notEnough", "components": [{"type": "NotEnoughCoins", "fields": {"Panel": {"ref": "notEnoughPanel"}}}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera"}, {"type": "CameraAutoZoomInOutUI", "fields": {"speed": 0.1, "minSize": 4.6, "maxSize": 5}}]}
    fader = {"name": "MapFader", "id": "fader", "transform": {"position": [0, 0, -5], "scale": [30, 20]},
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Art/Menu/Black", "sortingOrder": 100, "color": [1, 1, 1, 0]}},
                            {"type": "BlackScreenSprite", "fields": {"spriteRenderer": {"ref": "fader"}}}]}
    objects = [
        {"name": "Main Menu"},
        {"name": "DefaultValue", "components": [
            {"type": "DefaultValue", "fields": {
                "keyMoveLeft": "A", "keyMoveRight": "D", "keyMoveDown": "S", "keyJump": "Space",
                "keyMelee": "J", "keyNormalBullet": "K", "keyPowerBullet": "I", "keyGod": "G",
                "keyPause": "P", "keyDogge": "L"}}]},
        {"name": "GameMode", "components": [{"type": "GameMode", "fields": {"showInfor": False}}]},
        {"name": "CharacterHolder", "components": [
            {"type": "CharacterHolder", "fields": {"Characters": [
                {"template": "Characters/Balanced"}, {"template": "Characters/Swift"}, {"template": "Characters/Heavy"}]}}]},
        sound_manager(), camera] + backdrop() + [fader, helper, reset, popup, canvas]
    write("assets/scenes/MainMenu.json",
          "// The main menu: start menu, world map, settings, key bindings, shop, prompts and the loading\n"
          "// screen over a drifting backdrop. Made by tools/menus/make_menu_scenes.py; edit that, not this.\n"
          "// The defaults, the game mode and the character holder last across scene loads.\n",
          {"objects": objects})


def splash():
    objects = [
        sound_manager(),
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        obj("Splash", [rect(stretch=True), {"type": "Canvas"},
                       {"type": "FlashScene", "fields": {"sceneLoad": "MainMenu", "delay": 2, "slider": {"ref": "splashBar"}, "progressText": {"ref": "splashPercent"}}}], [
            obj("Backdrop", [rect(stretch=True), image("Art/UI/StartBackdrop")]),
            logo((900, 220), (0, 40)),
            obj("Bar", [rect((600, 24), (0, -200)), image("Art/UI/BarBack", sliced={"left": 11, "bottom": 11, "right": 11, "top": 11}, hits=False),
                        {"type": "Slider", "fields": {"fillRect": {"ref": "splashFill"}}}],
                [obj("Fill", [rect(stretch=True, size=(-6, -6)), image("Art/UI/BarFill", GOLD, sliced={"left": 9, "bottom": 9, "right": 9, "top": 9}, hits=False)], id="splashFill")], id="splashBar"),
            obj("Percent", [rect((300, 50), (0, -245))] + text("0%", 30), id="splashPercent"),
        ]),
    ]
    write("assets/scenes/Splash.json",
          "// The splash: the title over the night sky, then the main menu loads behind a bar.\n"
          "// Made by tools/menus/make_menu_scenes.py; edit that, not this.\n", {"objects": objects})


LETTER_PAUSE = 0.03  # seconds between typed letters of a caption


def caption_seconds(key, reading=2.0, shortest=5.0):
    """How long a picture stays: its caption typed out in the longest of the languages (a letter
    per whole frame at least), then time to read it."""
    longest = 0
    for language in ("English", "French"):
        table = ET.parse(os.path.join(ROOT, "assets/resources/Localisation", language + ".xml")).getroot()
        for entry in table.iter("string"):
            if entry.get("name") == key:
                longest = max(longest, len(entry.text or ""))
    typing = longest * math.ceil(LETTER_PAUSE * 60) / 60
    return max(shortest, math.ceil((typing + reading) * 2) / 2)


def comic(pictures, controller, captions, music, next_scene, extra=(), last_extra=None, backdrop=True):
    """A comic scene: `pictures` (sprite names below Art/Story) shown one by one by the
    "next" trigger of their animator `controller`, each with its typed caption key and length
    (seconds), then `next_scene`.
    `extra` objects go on the canvas under the fader; `last_extra` (the id of one of them) is
    shown with the last caption. Without `backdrop` the scene's world shows around the pictures."""
    names = [p.rsplit("/", 1)[-1] for p in pictures]
    datas = [{"message": key, "sceneLengthTime": length, "sound": "Sound/ui_click" if i == 0 else ""}
             for i, (key, length) in enumerate(captions)]
    if last_extra:
        datas[-1]["activeObj"] = {"ref": last_extra}
    canvas = obj("Story", [{"type": "SelectFirstButton"}, rect(stretch=True), {"type": "Canvas"},
                           {"type": "StoryComic", "fields": {
                               "anim": {"ref": "pictures"}, "textTyper": {"ref": "caption"}, "textObj": {"ref": "captionBox"},
                               "animNextScene": "next", "delay": 1, "nextSceneName": next_scene,
                               "LoadingObj": {"ref": "storyLoading"}, "backgroundMusic": music, "sceneDatas": datas,
                               "slider": {"ref": "storyBar"}, "progressText": {"ref": "storyPercent"}}}], ([
        obj("Backdrop", [rect(stretch=True), image(color=BOARD)])] if backdrop else []) + [
        obj("Pictures", [rect((1000, 562), (0, 60)), {"type": "Animator", "fields": {"controller": controller}}],
            # Without the backdrop, pictures fade in over a dark board, not over the world behind.
            ([] if backdrop else [obj("Board", [rect(stretch=True), image(color=BOARD, hits=False)])]) +
            [obj(name, [rect(stretch=True), image("Art/Story/" + name, hits=False)], active=False) for name in names],
            id="pictures"),
        obj("CaptionBox", [rect((1100, 120), (0, -285)), image("Art/UI/Panel", sliced=SLICED32, hits=False)],
            [obj("Caption", [rect(stretch=True, size=(-60, -30))] + text("", 30, bold=False, align="MiddleLeft", fit=False) +
                 [{"type": "TextTyper", "fields": {"letterPause": LETTER_PAUSE}}], id="caption")], id="captionBox"),
        # The skip button sits in the top right corner; Escape or the pad's B skips too.
        obj("Skip", [rect((180, 70), (-110, -60), anchor=(1, 1)), image("Art/UI/Button", sliced=SLICED32),
                     {"type": "Button", "fields": {"onClick": [call("story", "Skip")], "backButton": True}}],
            [obj("Label", [rect(stretch=True, size=(-24, -12))] + text("skip", 28, localised=True))]),
        ] + list(extra) + [
        obj("Fade", [rect(stretch=True), image(color=[0, 0, 0, 1], hits=False), {"type": "CanvasGroup"}, {"type": "BlackScreenUI"}]),
        loading_screen("storyLoading", "storyBar", "storyFill", "storyPercent"),
    ], id="story")
    return [sound_manager(),
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
            canvas]


def story():
    pictures = ["Art/Story/Panel%d" % n for n in range(1, 7)]
    captions = [("story1_%02d" % n, caption_seconds("story1_%02d" % n)) for n in range(1, 7)]
    write("assets/scenes/story1.json",
          "// The story before the first level: six pictures with typed captions, then level 1.\n"
          "// Made by tools/menus/make_menu_scenes.py; edit that, not this.\n",
          {"objects": comic(pictures, "Animation/UI/StoryPanels", captions, "Music/music_story", "Playing")})
    write_controller([p.rsplit("/", 1)[-1] for p in pictures], "assets/resources/Animation/UI/StoryPanels.json")


def end_card():
    """The last picture of the ending: the end, a thank-you and the way home."""
    return obj("EndCard", [{"type": "SelectFirstButton"}, rect((820, 340), (0, 150)), image("Art/UI/Panel", sliced=SLICED32)], [
        obj("Title", [rect((760, 110), (0, 85))] + text("the_end", 88, GOLD, localised=True)),
        obj("Thanks", [rect((760, 56), (0, -5))] + text("thank_you", 34, bold=False, localised=True)),
        button("Home", "home", (0, -105), (300, 84), [call("ending", "HomeScene")]) | {},
    ], id="endCard", active=False)


def walking_hero():
    """The hero's drawing, its legs and arms swinging in a walk (animator EndingWalk); the origin
    sits 0.69 above the feet, as in the character templates."""
    def part(name, sprite, pos, order, shade=False, children=None):
        fields = {"sprite": sprite, "sortingOrder": order}
        if shade:
            fields["color"] = [0.8, 0.8, 0.8, 1]
        o = {"name": name, "transform": {"position": list(pos)}, "components": [{"type": "SpriteRenderer", "fields": fields}]}
        if children:
            o["children"] = children
        return o
    return {"name": "Walker", "transform": {"position": [0, -2.31]},
            "components": [{"type": "Animator", "fields": {"controller": "Animation/UI/EndingWalk"}}],
            "children": [{"name": "Rig", "children": [
                part("Arm Back", "Art/Hero/Arm", (-0.05, 0.11), 0, True),
                part("Leg Back", "Art/Hero/Leg", (-0.08, -0.33), 1, True),
                part("Leg Front", "Art/Hero/Leg", (0.08, -0.33), 2),
                part("Body", "Art/Hero/Body", (0, -0.37), 3),
                part("Head", "Art/Hero/Head", (0, 0.07), 4),
                part("Arm Front", "Art/Hero/Arm", (0.06, 0.11), 6)]}]}


def diorama():
    """Behind the ending: the hero walks home along the meadows at dusk, the camera gliding after
    him (CameraController follows the object named "Character")."""
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [1, 0, -15]},
              "components": [{"type": "Camera"}, {"type": "CameraController", "fields": {"trackingSpeed": 1}}],
              "children": [{"name": "Sky", "transform": {"position": [0, 0, 25], "scale": [1.05, 1.05]},
                            "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Art/Background/Dusk", "sortingOrder": -30}}]}]}
    hero = {"name": "Character", "components": [
        {"type": "SimplePathedMoving", "fields": {"localWaypoints": [[0, 0, 0], [70, 0, 0]], "speed": 1.4, "waitTime": 0}}],
        "children": [walking_hero()]}
    strips = []
    for name, sprite, y, order in (("Mountains", "Art/Background/Mountains", -1.2, -25), ("HillsFar", "Art/Background/HillsFar", -2.2, -24),
                                   ("Hills", "Art/Background/Hills", -3.2, -23)):
        for n in range(6):
            strips.append({"name": "%s %d" % (name, n + 1), "transform": {"position": [-18 + 18 * n, y]},
                           "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}}]})
    return [camera, hero] + strips


def write_walk():
    swing = lambda a: [[0, a], [0.25, -a], [0.5, a]]
    write("assets/resources/Animation/UI/EndingWalk.json",
          "// The ending's walking hero: legs and arms swinging, the figure bobbing, twice a second.\n"
          "// Made by tools/menus/make_menu_scenes.py.\n",
          {"defaultState": "walk", "states": [{"name": "walk", "clip": {"name": "walk", "length": 0.5, "loop": True, "curves": [
              {"path": "Rig/Leg Front", "property": "rotation", "keys": swing(28)},
              {"path": "Rig/Leg Back", "property": "rotation", "keys": swing(-28)},
              {"path": "Rig/Arm Front", "property": "rotation", "keys": swing(-24)},
              {"path": "Rig/Arm Back", "property": "rotation", "keys": swing(24)},
              {"path": "Rig", "property": "position", "keys": [[0, [0, 0]], [0.125, [0, 0.05]], [0.25, [0, 0]], [0.375, [0, 0.05]], [0.5, [0, 0]]]}]}}]})


def ending():
    pictures = ["Art/Story/End%d" % n for n in range(1, 5)]
    captions = [("ending_%02d" % n, caption_seconds("ending_%02d" % n)) for n in range(1, 5)] + [("ending_05", 12)]
    card = end_card()
    # Enter presses Home once it shows; Escape or the pad's B presses it too.
    card["children"][2]["components"][2]["fields"]["backButton"] = True  # Home's Button
    flow = {"name": "Flow", "id": "ending", "components": [{"type": "MenuManager"}]}
    objects = comic(pictures, "Animation/UI/EndingPanels", captions, "Music/music_ending", "MainMenu",
                    extra=[card], last_extra="endCard", backdrop=False)
    # The diorama's camera replaces the comic's plain one.
    objects = [objects[0]] + diorama() + [flow] + objects[2:]
    write("assets/scenes/story end game.json",
          "// The story's ending, loaded when the last level is won: four pictures with typed captions\n"
          "// over the ending theme, then the end, a thank-you and the way home over the hero walking home.\n"
          "// Made by tools/menus/make_menu_scenes.py; edit that, not this.\n",
          {"objects": objects})
    write_controller([p.rsplit("/", 1)[-1] for p in pictures] + ["EndCard"], "assets/resources/Animation/UI/EndingPanels.json",
                     hide_last=True)
    write_walk()


def write_controller(names, path, hide_last=False):
    """A comic's animator: each "next" fades the following picture in. With `hide_last`, the last
    "next" fades the final picture and the board under it out, uncovering the scene behind the
    end card."""
    pictures = names[:-1] if hide_last else names
    states = [{"name": "blank", "clip": {"name": "blank", "length": 1, "curves": [
        {"path": n, "property": "active", "keys": [[0, False]]} for n in pictures]},
        "transitions": [{"to": names[0], "when": ["next"]}]}]
    for i, name in enumerate(names):
        shown = pictures[-1] if name not in pictures else name
        curves = [{"path": n, "property": "active", "keys": [[0, n == shown]]} for n in pictures]
        if name in pictures:
            curves.append({"path": name, "property": "color", "keys": [[0, [1, 1, 1, 0]], [0.6, [1, 1, 1, 1]]]})
            curves.append({"path": name, "property": "scale", "keys": [[0, [1.04, 1.04]], [5, [1, 1]]]})
        else:
            curves.append({"path": shown, "property": "color", "keys": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]})
            curves.append({"path": "Board", "property": "color", "keys": [[0, BOARD], [1, BOARD[:3] + [0]]]})
        state = {"name": name, "clip": {"name": name, "length": 5, "curves": curves}}
        if i + 1 < len(names):
            state["transitions"] = [{"to": names[i + 1], "when": ["next"]}]
        states.append(state)
    write(path, "// A comic's pictures: each \"next\" fades the following picture in, slowly settling.\n"
                "// Made by tools/menus/make_menu_scenes.py.\n",
          {"parameters": {"next": "trigger"}, "defaultState": "blank", "states": states})


def templates():
    write("assets/resources/UI/MapLevelButton.json", "// A level button of the world map; the map sets its level number.\n"
          "// Made by tools/menus/make_menu_scenes.py.\n", level_button())
    write("assets/resources/UI/MapWorldTab.json", "// A world tab of the map; the map sets its world number and its click.\n"
          "// Made by tools/menus/make_menu_scenes.py.\n", world_tab())
    write("assets/resources/UI/MapDot.json", "// A page dot of the map.\n// Made by tools/menus/make_menu_scenes.py.\n", dot())


if __name__ == "__main__":
    templates()
    main_menu()
    splash()
    story()
    ending()
