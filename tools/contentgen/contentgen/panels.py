"""The interface: the panel manager's root with its canvases, the loading screen, the HUD with
its home panel, run and duel panels and upgrade screen, the boot screen and the transition mask.

Everything is laid out on the 1080 × 1920 reference canvas of a phone held upright. Elements
that belong to an edge of the screen are anchored to it, so a taller 9:20 screen (the canvas
then fits its width and is 2400 units tall) keeps them at their edge and the middle free.

One visual language: flat plates of a deep blue with white text, gold for jewels and the things
to buy, green for going on, red for the enemy, blue for the hero, violet for adverts.
"""

from .scene import comp, node

W, H = 1080, 1920

# Colours.
INK = "#0E1626"
PLATE = "#1C2A47E6"
PLATE_LIGHT = "#2B3D63"
DIM = "#0A101CCC"
WHITE = "#FFFFFF"
MUTED = "#B7C3DA"
GOLD = "#FFC63D"
GOLD_DARK = "#8A6413"
GREEN = "#31C46B"
RED = "#F2474A"
BLUE = "#3D9BFF"
VIOLET = "#8B5CF6"
TRACK = "#0B1322"

# Text anchors of the label component.
UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_CENTER = 1, 3, 4, 5, 7
# Slider fill along x, image fill kinds.
FILLED, HORIZONTAL = 2, 0
# Panel tween modes and fades.
FADE_IN = 1

# The game's mandated health advice for the loading screen.
HEALTH_TIPS = ("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
               "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。")


# -- building blocks ---------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    """A rectangle at an anchor of its parent (a share of it), `pos` from there, of `size`."""
    return comp("RectTransform", anchorMin=tuple(anchor), anchorMax=tuple(anchor_max or anchor),
                pivot=tuple(pivot or anchor), anchoredPosition=tuple(pos), sizeDelta=tuple(size))


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, less an inset (left, bottom, right, top)."""
    left, bottom, right, top = inset
    return comp("RectTransform", anchorMin=(0, 0), anchorMax=(1, 1), pivot=(0.5, 0.5),
                anchoredPosition=((left - right) / 2, (bottom - top) / 2),
                sizeDelta=(-(left + right), -(bottom + top)))


def ui(name, placement, *components, children=None, active=None, position=None):
    return node(name, position=position, components=[placement, *components], children=children,
                active=active)


def image(color, raycast=False, **fields):
    return comp("Image", color=color, raycastTarget=raycast, **fields)


def sprite(name, color=WHITE, raycast=False, sliced=False, **fields):
    """An image of the interface atlas; a sliced one keeps its rounded border unstretched."""
    if sliced:
        fields["type"] = 1
    return image(color, raycast, sprite=f"GameUISprites[{name}]", **fields)


def label(text, size, color=WHITE, align=MIDDLE_CENTER, **fields):
    return comp("Text", text=text, fontSize=size, color=color, alignment=align, raycastTarget=False,
                **fields)


def text_node(name, placement, text, size, color=WHITE, align=MIDDLE_CENTER, active=None, **fields):
    return ui(name, placement, label(text, size, color, align, **fields), active=active)


def button(name, placement, face, caption=None, caption_size=44, caption_color=WHITE, children=None,
           active=None):
    """A pressable button of the atlas (`face` a sprite name): it shrinks and darkens while pressed."""
    kids = list(children or [])
    if caption is not None:
        kids.append(text_node("Caption", stretch((0, 8, 0, 0)), caption, caption_size, caption_color))
    sliced = face.startswith("UI_Button") or face.startswith("UI_Panel")
    return ui(name, placement, sprite(face, raycast=True, sliced=sliced), comp("UIButtonTween", transition=0),
              children=kids, active=active)


def bar(name, path, placement, fill_color, value=1.0, active=None, children=None):
    """A slider used as a bar: a dark track and a fill. `path` is the bar's own path in its
    prefab (references are paths from the prefab's root)."""
    track = ui("Track", stretch(), sprite("UI_Bar_Back", sliced=True))
    fill_area = ui("FillArea", stretch((4, 4, 4, 4)), children=[
        ui("Fill", stretch(), sprite(fill_color, sliced=True)),
    ])
    return ui(name, placement, comp("Slider", interactable=False, transition=0,
                                    fillRect=f"{path}/FillArea/Fill", value=value),
              children=[track, fill_area, *(children or [])], active=active)


def fade_tween(fade=0):
    """The open and close of a screen: it pops and fades in (and fades out unless `fade` says)."""
    return [comp("CanvasGroup"), comp("UIPanelTween", TweenEnabled=False, AlphaTweenEnabled=True,
                                      fadeTween=fade)]


def canvas(name, order, children):
    return ui(name, stretch(), comp("Canvas", sortingOrder=order),
              comp("CanvasScaler", referenceResolution=(W, H), matchWidthOrHeight=0),
              comp("GraphicRaycaster"), comp("FixCanvasTool"), children=children)


# -- the HUD -----------------------------------------------------------------------------------

def top_bar():
    banner = ui("LevelBanner", rect((0.5, 1), (0, -80), (380, 104), pivot=(0.5, 0.5)),
                sprite("UI_Button_Blue", sliced=True),
                children=[text_node("LevelText", stretch((0, 8, 0, 0)), "第 1 关", 52)])
    jewels = ui("Jewels", rect((1, 1), (-36, -80), (280, 92), pivot=(1, 0.5)), sprite("UI_Bar_Back", sliced=True),
                children=[
                    ui("Icon", rect((0, 0.5), (46, 0), (76, 76)), sprite("UI_Jewel")),
                    text_node("Count", stretch((96, 0, 28, 0)), "0", 50, GOLD, MIDDLE_RIGHT),
                ])
    more = button("MoreGame", rect((1, 1), (-36, -200), (280, 96), pivot=(1, 0.5)), "UI_Button_Blue",
                  "更多游戏", 36, active=False)
    return [banner, jewels, more]


def run_panel():
    icons = [ui(f"Icon{i}", rect((0, 0.5), (-70 - 100 * i, 0), (100, 100)), image(WHITE), active=False)
             for i in range(2)]
    power = ui("PowerGroup", rect((0.5, 1), (50, -236), (700, 56)), children=[
        bar("PowerBar", "RunPanel/PowerGroup/PowerBar", stretch(), "UI_Bar_Fill_Yellow", value=0),
        *icons,
        text_node("Full", rect((0.5, 1), (0, 8), (300, 70), pivot=(0.5, 0)), "满级！", 60, GOLD, active=False),
        ui("Caption", rect((0.5, 0), (0, -40), (640, 52)), sprite("UI_Bar_Back", "#FFFFFFCC", sliced=True), children=[
            text_node("Text", stretch(), "穿过所选元素的门，让力量充满", 32, WHITE),
        ]),
    ], active=False)
    return ui("RunPanel", stretch(), children=[power], active=False)


def fight_panel():
    def side(name, x, color, fill, who):
        return ui(name, rect((0.5, 1), (x, -230), (450, 44)), children=[
            bar("Bar", f"FightHp/{name}/Bar", stretch(), fill),
            text_node("Who", rect((0.5, 1), (0, 4), (450, 50), pivot=(0.5, 0)), who, 38, color),
            text_node("Hp", rect((0.5, 0), (0, -32), (450, 48)), "100", 40),
        ])
    hp = ui("FightHp", stretch(), children=[
        side("Player", -262, BLUE, "UI_Bar_Fill_Blue", "你"),
        side("Enemy", 262, RED, "UI_Bar_Fill_Red", "敌人"),
        text_node("Versus", rect((0.5, 1), (0, -230), (80, 60)), "VS", 44, GOLD),
    ], active=False)
    tip = ui("FightTip", rect((0.5, 0), (0, 250), (700, 120)), sprite("UI_Bar_Back", "#FFFFFFE6", sliced=True),
             children=[
                 ui("Hand", rect((0, 0.5), (70, -6), (90, 90)), sprite("UI_Hand")),
                 text_node("Text", stretch((120, 0, 20, 0)), "快速点击屏幕攻击！", 50, GOLD),
             ], active=False)
    return [hp, tip]


def damage_number(name, color):
    return text_node(name, rect((0.5, 0.5), (0, 0), (320, 130)), "- 0", 104, color, active=False,
                     supportRichText=True)


def upgrade_card(name, x, kind, caption, gain_caption, icon):
    return ui(name, rect((0.5, 0.5), (x, 40), (440, 580)), sprite("UI_Panel_Bg", sliced=True),
              comp("UpgradeBtnItem", currAttributeValueText=f"UpgradePanel/{name}/Value",
                   increaseValueText=f"UpgradePanel/{name}/Gain/Amount", upgradeBtnGO=f"UpgradePanel/{name}/Buy",
                   adBtnGO=f"UpgradePanel/{name}/Advert", upgradeCostText=f"UpgradePanel/{name}/Buy/Cost",
                   upgradeBtnType=kind),
              children=[
                  ui("Icon", rect((0.5, 1), (-110, -70), (80, 80)), sprite(icon)),
                  text_node("Caption", rect((0.5, 1), (40, -70), (220, 70)), caption, 50, INK, MIDDLE_LEFT),
                  text_node("Value", rect((0.5, 1), (0, -185), (400, 130)), "0", 110, INK),
                  ui("Gain", rect((0.5, 1), (0, -280), (400, 60)), children=[
                      text_node("Label", rect((0, 0.5), (0, 0), (260, 60), pivot=(0, 0.5)), gain_caption, 34,
                                "#5B6478", MIDDLE_RIGHT),
                      text_node("Amount", rect((0, 0.5), (270, 0), (130, 60), pivot=(0, 0.5)), "1", 42, "#23A455",
                                MIDDLE_LEFT),
                  ]),
                  button("Buy", rect((0.5, 0), (0, 100), (360, 130)), "UI_Button_Yellow", children=[
                      ui("Jewel", rect((0.5, 0.5), (-80, 4), (72, 72)), sprite("UI_Jewel"),
                         comp("IgnoreButtonColorTween")),
                      text_node("Cost", rect((0.5, 0.5), (40, 4), (200, 100)), "×20", 56, INK),
                  ]),
                  button("Advert", rect((0.5, 0), (0, 100), (360, 130)), "UI_Button_Red", children=[
                      ui("Play", rect((0.5, 0.5), (-110, 4), (64, 64)), sprite("UI_Play"),
                         comp("IgnoreButtonColorTween")),
                      text_node("Caption", rect((0.5, 0.5), (36, 4), (240, 100)), "免费强化", 44),
                  ], active=False),
              ])


def upgrade_panel():
    return ui("UpgradePanel", stretch(), children=[
        ui("Backdrop", stretch(), image(DIM, raycast=True)),
        text_node("Title", rect((0.5, 0.5), (0, 520), (900, 110)), "强化你的英雄", 72, GOLD),
        text_node("Hint", rect((0.5, 0.5), (0, 430), (900, 60)), "用宝石提升攻击和生命，再继续闯关", 34, MUTED),
        upgrade_card("Damage", -245, 1, "攻击", "每次强化 +", "UI_Elements_Fire"),
        upgrade_card("Hp", 245, 2, "生命", "每次强化 +", "UI_Badge_Red"),
        button("Continue", rect((0.5, 0.5), (0, -440), (560, 150)), "UI_Button_Green", "继续", 68),
    ], active=False)


def home_left_column():
    def side_button(name, icon, caption, y):
        return button(name, rect((0.5, 0.5), (0, y), (130, 130)), icon, children=[
            ui("Label", rect((0.5, 0), (0, -30), (180, 56)), sprite("UI_Bar_Back", "#FFFFFFCC", sliced=True),
               children=[text_node("Text", stretch(), caption, 34)]),
        ])
    return ui("LeftContainer", rect((0.5, 0.5), (0, 200), (190, 560)), children=[
        side_button("Setting", "UI_Settings", "设置", 190),
        side_button("Shop", "UI_Shop", "商店", 0),
        side_button("Elements", "UI_Book", "元素", -190),
    ], position=(-W / 2 - 150, 0, 0))


def level_info():
    markers = ui("Markers", stretch(), children=[
        ui(f"Marker{k}", rect((1, 0.5), (-35 - 70 * k, 0), (52, 52)), sprite("UI_Toggle_Knob")) for k in range(5)
    ])
    return ui("LevelInfo", rect((0.5, 1), (0, -250), (760, 300)), children=[
        ui("LevelNum", rect((0.5, 1), (0, -34), (260, 64)), sprite("UI_Bar_Back", "#FFFFFFCC", sliced=True),
           children=[text_node("Text", stretch(), "关卡3", 40)]),
        ui("LevelTips", rect((0.5, 0.5), (-80, -30), (350, 150)), children=[markers]),
        ui("Boss", rect((0.5, 0.5), (200, -30), (170, 170)), children=[
            ui("BossImage", stretch(), image(WHITE)),
            ui("Unlock", rect((0.5, 0), (0, -30), (230, 52)), sprite("UI_Bar_Back", "#FFFFFFE6", sliced=True),
               children=[text_node("Text", stretch(), "解锁新角色", 30, GOLD)]),
        ]),
    ], active=False)


def element_slot(i, x):
    return ui(f"Slot{i}", rect((0.5, 0.5), (x, 112), (160, 160)), children=[
        ui("Empty", stretch(), sprite("UI_Panel_Inner", sliced=True),
           children=[text_node("Plus", stretch(), "?", 80, "#B59B72")]),
        ui("Element", stretch((6, 6, 6, 6)), image(WHITE, enabled=False)),
        button("Clear", rect((1, 1), (10, 10), (64, 64), pivot=(0.5, 0.5)), "UI_Close", active=False),
    ], active=False)


def element_button(k, x):
    return button(f"Btn{k}", rect((0.5, 0.5), (x, -110), (220, 230)), "UI_Panel_Inner", children=[
        ui("Icon", stretch((36, 70, 36, 18)), image(WHITE), comp("IgnoreButtonColorTween")),
        ui("AdBadge", rect((1, 1), (12, 12), (112, 75), pivot=(1, 1)), sprite("UI_Badge_Ad"),
           comp("IgnoreButtonColorTween"), active=False),
        text_node("Name", rect((0.5, 0), (0, 36), (220, 44)), "", 34, INK),
    ])


def home_bottom():
    area = ui("BottomArea", stretch(), sprite("UI_Panel_Bg", raycast=True, sliced=True), children=[
        text_node("Title", rect((0.5, 1), (0, -44), (900, 64)), "选择本关的元素", 48, INK),
        element_slot(0, -95), element_slot(1, 95),
        ui("ElementBtns", stretch(), children=[element_button(k, -375 + 250 * k) for k in range(4)]),
        text_node("Hint", rect((0.5, 0), (0, 30), (1000, 44)), "穿过所选元素的门会变强，其他元素的门会变弱", 32,
                  "#5B6478"),
    ], active=False)
    return ui("Bottom", rect((0.5, 0.5), (0, 0), (W, 600)), children=[area], position=(0, -H / 2 - 400, 0))


def idle_panel():
    at = "IdlePanel/"
    return ui("IdlePanel", stretch(),
              comp("IdlePanel", levelInfoGO=at + "LevelInfo", levelTipsRect=at + "LevelInfo/LevelTips",
                   levelTipsImage=at + "LevelInfo/LevelTips/Markers", tipsImageColor=[GOLD, GREEN, "#3A4A6B"],
                   bossImageGO=at + "LevelInfo/Boss/BossImage", levelNumText=at + "LevelInfo/LevelNum/Text",
                   bottom=at + "Bottom", bottomGO=at + "Bottom/BottomArea",
                   elementBtns=at + "Bottom/BottomArea/ElementBtns",
                   curSelectElements=[at + "Bottom/BottomArea/Slot0", at + "Bottom/BottomArea/Slot1"],
                   leftContainer=at + "LeftContainer", clickTipsGO=at + "ClickTips",
                   settingBtn=at + "LeftContainer/Setting"),
              children=[
                  home_left_column(),
                  level_info(),
                  ui("ClickTips", rect((0.5, 0), (0, 300), (860, 76)), sprite("UI_Bar_Back", "#FFFFFFCC", sliced=True),
                     children=[text_node("Text", stretch(), "按住屏幕左右拖动，穿过所选元素的门", 36)], active=False),
                  home_bottom(),
              ])


def start_hint():
    return ui("StartHint", rect((0.5, 0), (0, 440), (520, 140)), sprite("UI_Button_Yellow", sliced=True), children=[
        ui("Hand", rect((0, 0.5), (80, 0), (90, 90)), sprite("UI_Hand")),
        text_node("Text", stretch((110, 8, 20, 0)), "点击开始", 64, INK),
    ])


def hud():
    refs = dict(
        gameLvText="TopBar/LevelBanner/LevelText", upgradeDamageBtnGO="UpgradePanel/Damage",
        upgradeHpBtnGO="UpgradePanel/Hp", tipText="Tip", moreGameBtnGO="TopBar/MoreGame",
        gameStartTipGO="StartHint", curJewelCountText="TopBar/Jewels/Count", idlePanel="IdlePanel",
        upgradePanelGO="UpgradePanel", playerLvGO="RunPanel/PowerGroup",
        playerLvSlider="RunPanel/PowerGroup/PowerBar",
        playerLvElementIconImgs=["RunPanel/PowerGroup/Icon0", "RunPanel/PowerGroup/Icon1"],
        fullLevelText="RunPanel/PowerGroup/Full", runPanel="RunPanel", fightHpGO="FightHp",
        fightClickTipGO="FightTip", playerHpSlider="FightHp/Player/Bar", enemyHpSlider="FightHp/Enemy/Bar",
        playerHpText="FightHp/Player/Hp", enemyHpText="FightHp/Enemy/Hp",
        playerReduceHpNumText="PlayerDamage", enemyReduceHpNumText="EnemyDamage", broadcastText="Broadcast",
        settingBtn="IdlePanel/LeftContainer/Setting", shopBtn="IdlePanel/LeftContainer/Shop",
        elementBtn="IdlePanel/LeftContainer/Elements",
        moreGameBtn="TopBar/MoreGame", continueBtn="UpgradePanel/Continue")
    return ui("GameUIPanel", stretch(), comp("GameUIPanel", **refs), *fade_tween(FADE_IN), children=[
        ui("TopBar", stretch(), children=top_bar()),
        run_panel(),
        *fight_panel(),
        start_hint(),
        idle_panel(),
        damage_number("PlayerDamage", "#FF2E3A"),
        damage_number("EnemyDamage", GOLD),
        text_node("Tip", rect((0.5, 0.5), (0, 643), (900, 80)), "", 44, GOLD, active=False),
        text_node("Broadcast", rect((0.5, 0.5), (0, -111), (900, 90)), "", 56, WHITE, active=False),
        upgrade_panel(),
    ])


# -- loading, boot, mask -----------------------------------------------------------------------

def backdrop():
    return ui("Background", stretch(), image(WHITE, raycast=True),
              comp("Gradient", direction=1, oneColor="#24467F", twoColor="#0B1426"))


def logo(name="Logo"):
    return ui(name, rect((0.5, 0.5), (0, 260), (900, 360)), children=[
        text_node("Title", rect((0.5, 0.5), (0, 60), (900, 200)), "WENDMOOR", 150, GOLD),
        text_node("Subtitle", rect((0.5, 0.5), (0, -80), (900, 80)), "文德摩尔 · 元素跑酷", 52, WHITE),
    ])


def company_text(name, active):
    return text_node(name, rect((0.5, 0), (0, 120), (1000, 200)), "", 30, MUTED, UPPER_CENTER, active=active)


def loading_panel():
    return ui("LoadingPanel", stretch(), comp("LoadingPanel", loadingSlider="Bar", healthTipsTxt="HealthTips",
                                              processPercentText="Bar/Percent", companyInfoText="CompanyInfo",
                                              logoImgGO="Logo"),
              children=[
                  backdrop(),
                  logo(),
                  bar("Bar", "Bar", rect((0.5, 0), (0, 520), (820, 48)), "UI_Bar_Fill_Yellow", value=0, children=[
                      text_node("Percent", rect((0.5, 1), (0, 50), (400, 60)), "0.00%", 44),
                      text_node("Loading", rect((0.5, 0), (0, -50), (600, 50)), "正在加载…", 34, MUTED),
                  ]),
                  company_text("CompanyInfo", False),
                  text_node("HealthTips", rect((0.5, 0), (0, 330), (1020, 110)), HEALTH_TIPS, 30, MUTED,
                            active=False),
              ])


def ui_root():
    return node("UIRoot", components=[
        comp("UIMgr", canvasList=["UICanvas/UI", "DialogCanvas/Dialog"],
             uiLayerTransform=["UICanvas/UI", "DialogCanvas/Dialog"]),
        comp("EventSystem"),
    ], children=[
        canvas("UICanvas", 0, [ui("UI", stretch())]),
        canvas("DialogCanvas", 10, [ui("Dialog", stretch())]),
        canvas("LoadingCanvas", 150, [{"prefab": "LoadingPanel"}]),
    ])


def boot_screen():
    return canvas("BootScreen", 0, [
        backdrop(),
        logo(),
        text_node("Starting", rect((0.5, 0), (0, 520), (800, 60)), "正在启动…", 40, MUTED),
        company_text("CompanyInfo", False),
    ])


def loading_mask():
    """The transition mask: an iris over the whole view that opens with the object's scale."""
    return canvas("MaskCanvas", 100, [
        ui("Mask", stretch(), image(INK, raycast=True), comp("IrisHole", rim=GOLD)),
    ])


# -- dialogs: settings and chest ---------------------------------------------------------------

KNOB_X = 51.8


def dialog_plate(title, size, children):
    """A dialog: the game dimmed behind (taking every touch) and a plate with its title."""
    return [
        ui("Backdrop", stretch(), image(DIM, raycast=True)),
        ui("Plate", rect((0.5, 0.5), (0, 0), size), sprite("UI_Panel_Bg", raycast=True, sliced=True), children=[
            ui("Header", rect((0.5, 1), (0, 0), (560, 120), pivot=(0.5, 0.5)), sprite("UI_Panel_Header", sliced=True),
               children=[text_node("Title", stretch((0, 8, 0, 0)), title, 60)]),
            *children,
        ]),
    ]


def switch_row(name, y, icon, caption):
    """One setting: its icon and name, and a switch whose knob rests right when on."""
    at = f"Plate/{name}/Switch"
    return ui(name, rect((0.5, 0.5), (0, y), (660, 150)), sprite("UI_Panel_Inner", sliced=True), children=[
        ui("Icon", rect((0, 0.5), (40, 0), (96, 96), pivot=(0, 0.5)), sprite(icon)),
        text_node("Caption", rect((0, 0.5), (160, 0), (260, 90), pivot=(0, 0.5)), caption, 52, INK, MIDDLE_LEFT),
        ui("Switch", rect((1, 0.5), (-50, 0), (180, 84), pivot=(1, 0.5)),
           sprite("UI_Toggle_Off", raycast=True, sliced=True),
           comp("Toggle", isOn=True, transition=0, graphic=f"{at}/On"), children=[
               ui("On", stretch(), sprite("UI_Toggle_On", sliced=True)),
               ui("Knob", rect((0.5, 0.5), (0, 0), (64, 64)), sprite("UI_Toggle_Knob"), position=(KNOB_X, 0, 0)),
        ]),
    ])


def setting_panel():
    return ui("GameSettingPanel", stretch(),
              comp("GameSettingPanel", soundSwitchGO="Plate/Sound/Switch/Knob",
                   shakeSwitchGO="Plate/Vibrate/Switch/Knob", soundToggle="Plate/Sound/Switch",
                   shakeToggle="Plate/Vibrate/Switch", closeBtnGO="Plate/Close"),
              *fade_tween(), children=dialog_plate("设置", (820, 660), [
                  switch_row("Sound", 90, "UI_Sound", "音效"),
                  switch_row("Vibrate", -90, "UI_Vibrate", "振动"),
                  text_node("Hint", rect((0.5, 0), (0, 60), (700, 50)), "设置会自动保存", 32, "#5B6478"),
                  button("Close", rect((1, 1), (-20, -20), (110, 110), pivot=(0.5, 0.5)), "UI_Close"),
              ]))


def chest_panel():
    return ui("ChestUIPanel", stretch(), comp("ChestUIPanel", okBtnGO="Plate/Ok", cancelBtnGO="Plate/Cancel"),
              *fade_tween(), children=dialog_plate("神秘宝箱", (860, 820), [
                  ui("Glow", rect((0.5, 0.5), (0, 150), (260, 260)), sprite("UI_Badge_Star", GOLD)),
                  ui("Jewel", rect((0.5, 0.5), (0, 150), (150, 150)), sprite("UI_Jewel")),
                  text_node("Text", rect((0.5, 0.5), (0, -40), (760, 120)), "打开宝箱，本关攻击力提升！", 46, INK),
                  button("Ok", rect((0.5, 0), (170, 120), (300, 140)), "UI_Button_Green", "打开", 60),
                  button("Cancel", rect((0.5, 0), (-170, 120), (300, 140)), "UI_Button_Grey", "放弃", 60),
              ]))


# -- the screens after a run: win and lose ---------------------------------------------------

RADIAL_360 = 2


def advert_button(name, placement, caption, active=None):
    """A button that plays an advert first: red, with the play mark before its caption."""
    return button(name, placement, "UI_Button_Red", children=[
        ui("Play", rect((0, 0.5), (70, 4), (64, 64)), sprite("UI_Play"), comp("IgnoreButtonColorTween")),
        text_node("Caption", stretch((110, 8, 20, 0)), caption, 46),
    ], active=active)


def jewel_item():
    return ui("JewelItem", rect((0.5, 0.5), (0, 0), (72, 72)), sprite("UI_Jewel"), comp("JewelItem"))


def ending_panel():
    at = "Content/"
    unlock = ui("Unlock", rect((0.5, 0.5), (0, -60), (760, 210)), sprite("UI_Panel_Inner", sliced=True), children=[
        # Left-anchored rectangles are placed by their left edge: the icon spans 40..180.
        ui("Icon", rect((0, 0.5), (40, 0), (140, 140)), image(WHITE)),
        ui("Mask", rect((0, 0.5), (40, 0), (140, 140)), sprite("UI_Toggle_Knob", "#000000FF")),
        text_node("Caption", rect((0, 1), (210, -50), (400, 60), pivot=(0, 0.5)), "新元素解锁进度", 38, INK,
                  MIDDLE_LEFT),
        bar("Bar", at + "Unlock/Bar", rect((0, 0.5), (210, -20), (360, 44), pivot=(0, 0.5)), "UI_Bar_Fill_Green",
            value=0),
        text_node("Percent", rect((1, 0.5), (-65, -20), (120, 60)), "0%", 44, INK),
    ])
    content = ui("Content", rect((0.5, 0.5), (0, 60), (900, 1000)), sprite("UI_Panel_Bg", sliced=True), children=[
        ui("Header", rect((0.5, 1), (0, 0), (600, 130), pivot=(0.5, 0.5)), sprite("UI_Panel_Header", sliced=True),
           children=[text_node("Title", stretch((0, 8, 0, 0)), "关卡1", 64)]),
        text_node("Win", rect((0.5, 1), (0, -150), (800, 90)), "挑战成功！", 72, GOLD_DARK),
        ui("Reward", rect((0.5, 0.5), (0, 180), (520, 150)), sprite("UI_Bar_Back", sliced=True), children=[
            ui("Jewel", rect((0, 0.5), (40, 0), (110, 110)), sprite("UI_Jewel")),
            text_node("Count", stretch((175, 0, 30, 0)), "+ 0", 80, GOLD, MIDDLE_LEFT),
        ]),
        unlock,
        advert_button("Triple", rect((0.5, 0), (0, 110), (400, 140)), "三倍领取"),
        advert_button("UnlockAdd", rect((0.5, 0), (324, 110), (400, 140)), "进度 +50%", active=False),
    ])
    return ui("GameEndingPanel", stretch(),
              comp("GameEndingPanel", titleText=at + "Header/Title", contentGO="Content", closeBtnGO="Close",
                   percentSlider=at + "Unlock/Bar", unlockElementIconImg=at + "Unlock/Icon",
                   unlockElementIconMaskImg=at + "Unlock/Mask", percentNumText=at + "Unlock/Percent",
                   unlockElementGO=at + "Unlock", freeUnlockAddAdBtnGO=at + "UnlockAdd",
                   rewardItemContainerGO="Jewels", rewardCountText=at + "Reward/Count", jewelItemAR="JewelItem",
                   freeMultRewardAdBtnGO=at + "Triple"),
              *fade_tween(), children=[
                  ui("Backdrop", stretch(), image(DIM, raycast=True)),
                  content,
                  button("Close", rect((0.5, 0.5), (0, -640), (480, 150)), "UI_Button_Green", "领取", 64,
                         active=False),
                  # The flying jewels scatter about here and fly to the jewel counter above.
                  ui("Jewels", rect((0.5, 0.5), (-300, 100), (10, 10))),
              ])


def lose_panel():
    run_lose = ui("RunLose", stretch(), children=[
        text_node("Text", rect((0.5, 0.5), (0, 120), (800, 100)), "挑战失败", 80, RED),
        text_node("Hint", rect((0.5, 0.5), (0, 20), (800, 60)), "避开障碍，再来一次！", 40, MUTED),
        button("Restart", rect((0.5, 0.5), (0, -240), (480, 150)), "UI_Button_Green", "重新开始", 60),
    ], active=False)
    reborn = ui("Reborn", stretch(), children=[
        text_node("Text", rect((0.5, 0.5), (0, 420), (800, 90)), "是否复活？", 72, WHITE),
        # The knob sprite's disc fills two thirds of it: at 480 the ring shows a broad band
        # around the 300 inner disc.
        ui("Ring", rect((0.5, 0.5), (0, 130), (480, 480)), sprite("UI_Toggle_Knob", "#FFFFFF33")),
        ui("CountDown", rect((0.5, 0.5), (0, 130), (480, 480)),
           sprite("UI_Toggle_Knob", GOLD, type=2, fillMethod=RADIAL_360, fillAmount=1)),
        ui("Inner", rect((0.5, 0.5), (0, 130), (300, 300)), sprite("UI_Toggle_Knob", INK)),
        text_node("Seconds", rect((0.5, 0.5), (0, 130), (300, 200)), "5", 150, WHITE),
        advert_button("Revive", rect((0.5, 0.5), (0, -210), (480, 150)), "免费复活"),
        button("Decline", rect((0.5, 0.5), (0, -400), (300, 110)), "UI_Button_Grey", "放弃", 50),
    ], active=False)
    fight_lose = ui("FightLose", stretch(), children=[
        text_node("Text", rect((0.5, 0.5), (0, 400), (800, 100)), "挑战失败", 80, RED),
        ui("Reward", rect((0.5, 0.5), (0, 160), (700, 260)), sprite("UI_Panel_Bg", sliced=True), children=[
            text_node("Caption", rect((0.5, 1), (0, -60), (640, 60)), "安慰奖励", 44, INK),
            ui("Jewel", rect((0.5, 0.5), (-110, -30), (110, 110)), sprite("UI_Jewel")),
            text_node("Count", rect((0.5, 0.5), (80, -30), (260, 110)), "+ 0", 80, GOLD_DARK, MIDDLE_LEFT),
        ]),
        advert_button("Triple", rect((0.5, 0.5), (0, -130), (480, 150)), "三倍领取"),
        button("Take", rect((0.5, 0.5), (0, -320), (340, 120)), "UI_Button_Green", "领取", 54),
    ], active=False)
    return ui("GameLosePanel", stretch(),
              comp("GameLosePanel", RunLoseContentGO="RunLose", RebornContentGO="Reborn",
                   FightLoseContentGO="FightLose", curLvText="Level/Text", countDownTimeText="Reborn/Seconds",
                   countDownIMG="Reborn/CountDown", curLvLoseRewardCountText="FightLose/Reward/Count",
                   restartBtnGO="RunLose/Restart", adRebornBtnGO="Reborn/Revive", cancelRebornBtnGO="Reborn/Decline",
                   freeMultRewardAdBtnGO="FightLose/Triple", cancelBtnGO="FightLose/Take"),
              *fade_tween(), children=[
                  ui("Backdrop", stretch(), image(DIM, raycast=True)),
                  ui("Level", rect((0.5, 1), (0, -260), (600, 110)), sprite("UI_Panel_Header", sliced=True),
                     children=[text_node("Text", stretch((0, 8, 0, 0)), "挑战关卡 1)", 52)]),
                  run_lose, reborn, fight_lose,
              ])


def generate(output):
    output.add("UIRoot", "assets/Panels/UIRoot.prefab.json", ui_root())
    output.add("LoadingPanel", "assets/Panels/LoadingPanel.prefab.json", loading_panel())
    output.add("GameUIPanel", "assets/Panels/GameUIPanel.prefab.json", hud())
    output.add("BootScreen", "assets/Panels/BootScreen.prefab.json", boot_screen())
    output.add("LoadingMaskView", "assets/Panels/LoadingMaskView.prefab.json", loading_mask())
    output.add("GameSettingPanel", "assets/Panels/GameSettingPanel.prefab.json", setting_panel())
    output.add("ChestUIPanel", "assets/Panels/ChestUIPanel.prefab.json", chest_panel())
    output.add("GameEndingPanel", "assets/Panels/GameEndingPanel.prefab.json", ending_panel())
    output.add("GameLosePanel", "assets/Panels/GameLosePanel.prefab.json", lose_panel())
    output.add("JewelItem", "assets/Panels/JewelItem.prefab.json", jewel_item())
