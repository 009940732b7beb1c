"""The shop, the element collection and the unlock screens, with their list cells.

Built from the HUD's building blocks (panels.py) in its visual language: a dimmed backdrop, a
cream window with a blue header, white-on-colour buttons, gold for jewels, violet badges for
adverts. Pages of six cells sit in a pager whose dots choose the page.
"""

from .panels import (BLUE, DIM, GOLD, GREEN, INK, MUTED, WHITE, button, fade_tween, image, label, rect,
                     sprite, stretch, text_node, ui)
from .scene import comp

# A page's grid (the game lays the cells out; this is only the size of a page).
PAGE_W, PAGE_H = 840, 1240
# The most pages each pager holds (six cells a page).
CHAR_PAGES, HAT_PAGES, ELEMENT_PAGES = 3, 2, 3
GREY_TEXT = "#5B6478"
SHADE = "#0E1626B3"


def backdrop():
    return ui("Backdrop", stretch(), image(DIM, raycast=True))


def window(size=(980, 1640), y=-20, children=None):
    return ui("Window", rect((0.5, 0.5), (0, y), size), sprite("UI_Panel_Bg", raycast=True, sliced=True),
              children=children)


def header(title, width=620):
    return ui("Header", rect((0.5, 1), (0, 0), (width, 130), pivot=(0.5, 0.5)), sprite("UI_Button_Blue", sliced=True),
              children=[text_node("Title", stretch((0, 10, 0, 0)), title, 64)])


def close_button(y=0):
    return button("Close", rect((1, 1), (-20, -20 + y), (120, 120), pivot=(0.5, 0.5)), "UI_Close")


def jewel_counter():
    return ui("Jewels", rect((0, 1), (40, -110), (300, 88), pivot=(0, 0.5)), sprite("UI_Bar_Back", sliced=True),
              children=[
                  ui("Icon", rect((0, 0.5), (46, 0), (72, 72)), sprite("UI_Jewel")),
                  text_node("Count", stretch((96, 0, 28, 0)), "0", 48, GOLD, 5),
              ])


def pager(name, path, pages, y=-40):
    """A scroll view of `pages` empty pages with a PageView and its dots below."""
    dots = ui("Dots", rect((0.5, 0), (0, -35), (60 * pages, 50)), children=[
        ui(f"Dot{k}", rect((0.5, 0.5), (-30 * (pages - 1) + 60 * k, 0), (40, 40)),
           sprite("UI_Toggle_Knob", MUTED, raycast=True),
           comp("Toggle", transition=0, graphic=f"{path}/Dots/Dot{k}/On", isOn=k == 0),
           children=[ui("On", stretch((6, 6, 6, 6)), sprite("UI_Toggle_Knob", GOLD))])
        for k in range(pages)
    ])
    content = ui("Content", rect((0, 0.5), (0, 0), (PAGE_W * pages, PAGE_H), pivot=(0, 0.5)), children=[
        ui(f"Page{k}", rect((0, 0.5), (PAGE_W * k, 0), (PAGE_W, PAGE_H), pivot=(0, 0.5))) for k in range(pages)
    ])
    # The mask is on the viewport, so the dots below the pages stay visible and tappable.
    return ui(name, rect((0.5, 0.5), (0, y), (PAGE_W, PAGE_H)), image("#00000000", raycast=True),
              comp("ScrollRect", content=f"{path}/Viewport/Content", viewport=f"{path}/Viewport", horizontal=True,
                   vertical=False, movementType=2, inertia=False),
              comp("PageView", content=f"{path}/Viewport/Content", indexTr=f"{path}/Dots"),
              children=[ui("Viewport", stretch(), comp("RectMask2D"), children=[content]), dots])


def tab(name, x, caption, face):
    return button(name, rect((0.5, 1), (x, -230), (300, 110)), face, caption, 48)


# -- the shop ----------------------------------------------------------------------------------

def shop_panel():
    w = "Window/"
    return ui("GameShopPanel", stretch(),
              comp("GameShopPanel", charItemContainer=w + "CharPages", hatItemContainer=w + "HatPages",
                   charItemContentRT=w + "CharPages/Viewport/Content", hatItemContentRT=w + "HatPages/Viewport/Content",
                   curJewelCountText=w + "Jewels/Count", closeBtn=w + "Close", skinBtn=w + "SkinTab",
                   hatBtn=w + "HatTab"),
              *fade_tween(),
              children=[
                  backdrop(),
                  window(children=[
                      header("商店"),
                      jewel_counter(),
                      close_button(),
                      tab("SkinTab", -170, "角色", "UI_Button_Yellow"),
                      tab("HatTab", 170, "帽", "UI_Button_Green"),
                      pager("CharPages", w + "CharPages", CHAR_PAGES, y=-135),
                      pager("HatPages", w + "HatPages", HAT_PAGES, y=-135),
                  ]),
              ])


def cell_back():
    return ui("Back", stretch(), sprite("UI_Panel_Inner", sliced=True))


def caption_bar(name, caption, face, color=WHITE, active=None, children=None):
    return ui(name, rect((0.5, 0), (0, 44), (300, 80)), sprite(face, sliced=True), active=active,
              children=[text_node("Text", stretch((0, 6, 0, 0)), caption, 40, color), *(children or [])])


def char_item():
    return ui("CharItem", rect((0.5, 0.5), (0, 0), (380, 380)), sprite("UI_Panel_Inner", raycast=True, sliced=True),
              comp("UIButtonTween", transition=0),
              comp("CharItem", charIconImg="Icon", selectedContainerGO="Selected", unlockContainerGO="Unlock",
                   lockContainerGO="Lock", hideContainerGO="Hide"),
              children=[
                  ui("Icon", rect((0.5, 0.5), (0, 40), (230, 230)), image(WHITE), comp("IgnoreButtonColorTween")),
                  ui("Selected", stretch(), children=[
                      ui("Frame", stretch((-8, -8, -8, -8)), sprite("UI_Bar_Frame", GOLD, sliced=True)),
                      ui("Tick", rect((1, 1), (-50, -50), (90, 90)), sprite("UI_Tick_Small")),
                      caption_bar("Caption", "出战", "UI_Button_Green"),
                  ], active=False),
                  ui("Unlock", stretch(), children=[caption_bar("Caption", "选择", "UI_Button_Blue")], active=False),
                  ui("Lock", stretch(), children=[
                      ui("Shade", stretch((10, 10, 10, 10)), sprite("UI_Panel_Inner", SHADE, sliced=True)),
                      ui("Padlock", rect((0.5, 0.5), (0, 50), (120, 120)), sprite("UI_Lock")),
                      caption_bar("Caption", "免费解锁", "UI_Button_Red", children=[
                          ui("Play", rect((0, 0.5), (10, 0), (64, 44), pivot=(0, 0.5)), sprite("UI_Badge_Ad")),
                      ]),
                  ], active=False),
                  ui("Hide", stretch(), children=[
                      ui("Shade", stretch((10, 10, 10, 10)), sprite("UI_Panel_Inner", "#0E1626E6", sliced=True)),
                      ui("Question", rect((0.5, 0.5), (0, 50), (140, 160)), sprite("UI_Question", MUTED)),
                  ], active=False),
              ])


def hat_item():
    return ui("HatUIItem", rect((0.5, 0.5), (0, 0), (380, 380)), sprite("UI_Panel_Inner", raycast=True, sliced=True),
              comp("UIButtonTween", transition=0),
              comp("HatUIItem", hatGO="Hat", tipsImageGO="Chosen"),
              children=[
                  ui("Hat", stretch((40, 40, 40, 40)), children=[
                      ui("Picture", stretch(), image(WHITE, preserveAspect=True), comp("IgnoreButtonColorTween")),
                  ], active=False),
                  ui("Chosen", stretch(), children=[
                      ui("Frame", stretch((-8, -8, -8, -8)), sprite("UI_Bar_Frame", GOLD, sliced=True)),
                      ui("Tick", rect((1, 1), (-50, -50), (90, 90)), sprite("UI_Tick_Small")),
                  ], active=False),
              ])


# -- the element collection and the element unlock -----------------------------------------------

def progress_bar(name, path, placement):
    """The unlock progress of an element, 0 to 100."""
    return ui(name, placement, comp("Slider", interactable=False, transition=0, fillRect=f"{path}/FillArea/Fill",
                                    maxValue=100, value=0),
              children=[
                  ui("Track", stretch(), sprite("UI_Bar_Back", sliced=True)),
                  ui("FillArea", stretch((4, 4, 4, 4)), children=[
                      ui("Fill", stretch(), sprite("UI_Bar_Fill_Green", sliced=True)),
                  ]),
              ])


def element_item():
    return ui("ElementItem", rect((0.5, 0.5), (0, 0), (380, 380)), sprite("UI_Panel_Inner", sliced=True),
              comp("ElementItem", elementIconIMG="Icon", unlockPercent="Progress", lockGO="Lock",
                   unlockGO="Owned", questionMarkGO="Question"),
              children=[
                  ui("Icon", rect((0.5, 0.5), (0, 30), (250, 250)), image(WHITE)),
                  ui("Owned", stretch(), children=[
                      ui("Tick", rect((1, 1), (-50, -50), (90, 90)), sprite("UI_Tick_Small")),
                  ], active=False),
                  ui("Lock", stretch(), children=[
                      ui("Shade", rect((0.5, 0.5), (0, 30), (250, 250)), sprite("UI_Toggle_Knob", "#0E161699")),
                      ui("Padlock", rect((0.5, 0.5), (0, 30), (110, 110)), sprite("UI_Lock")),
                  ], active=False),
                  progress_bar("Progress", "Progress", rect((0.5, 0), (0, 50), (300, 40))),
                  ui("Question", stretch(), children=[
                      ui("Shade", stretch((10, 10, 10, 10)), sprite("UI_Panel_Inner", "#0E1626E6", sliced=True)),
                      ui("Mark", rect((0.5, 0.5), (0, 10), (140, 160)), sprite("UI_Question", MUTED)),
                  ], active=False),
              ])


def element_panel():
    w = "Window/"
    return ui("GameElementPanel", stretch(),
              comp("GameElementPanel", elementItemContentRT=w + "Pages/Viewport/Content",
                   elementPageView=w + "Pages", closeBtn=w + "Close"),
              *fade_tween(),
              children=[
                  backdrop(),
                  window(children=[
                      header("元素"),
                      close_button(),
                      pager("Pages", w + "Pages", ELEMENT_PAGES, y=-40),
                  ]),
              ])


def element_unlock_panel():
    w = "Window/"
    return ui("GameElementUnlockPanel", stretch(),
              comp("GameElementUnlockPanel", unlockElementNameTEXT=w + "Name", unlockElementIconIMG=w + "Icon",
                   unlockBtn=w + "Unlock"),
              *fade_tween(),
              children=[
                  backdrop(),
                  window(size=(900, 1100), y=40, children=[
                      header("新元素"),
                      # The icon on a plate like the collection's cells (a scaled-up round sprite
                      # would blur at this size).
                      ui("Plate", rect((0.5, 0.5), (0, 120), (520, 520)), sprite("UI_Panel_Inner", sliced=True)),
                      ui("Icon", rect((0.5, 0.5), (0, 120), (440, 440)), image(WHITE)),
                      text_node("Name", rect((0.5, 0.5), (0, -200), (700, 120)), "", 96, INK),
                      button("Unlock", rect((0.5, 0), (0, 95), (520, 150)), "UI_Button_Green", "解锁", 68),
                  ]),
              ])


# -- the character unlock ----------------------------------------------------------------------

# The model's stage: a camera and the model's stand, far below the panel so that nothing of the
# interface is near them; only the interface model layer ("UI", bit 5) is drawn into its picture.
MODEL_LAYER_MASK = 1 << 5
PICTURE = 640


def model_stage():
    return node_at("ModelStage", (0, -4000, 0), children=[
        node_at("ModelCamera", (0, 3.5, -15), rotation=(2, 0, 0), components=[
            comp("Camera", fieldOfView=30, nearClipPlane=0.5, farClipPlane=40, cullingMask=MODEL_LAYER_MASK,
                 targetWidth=PICTURE, targetHeight=PICTURE),
        ]),
        node_at("ModelParent", (0, 0, 0)),
    ])


def unlock_panel():
    w = "Window/"
    return ui("GameUnlockPanel", stretch(),
              comp("GameUnlockPanel", uiShowModel="ModelStage", closeBtnGO="Close", freeUnlockAdBtn=w + "Get"),
              *fade_tween(),
              children=[
                  backdrop(),
                  window(size=(940, 1320), y=0, children=[
                      header("新角色"),
                      ui("Stage", rect((0.5, 0.5), (0, 110), (760, 760)), sprite("UI_Panel_Inner", sliced=True)),
                      ui("Model", rect((0.5, 0.5), (0, 110), (760, 760)), comp("CameraImage", color=WHITE,
                                                                             source="ModelStage/ModelCamera",
                                                                             raycastTarget=True),
                         comp("UIRotateMode", module="ModelStage/ModelParent")),
                      button("Get", rect((0.5, 0), (0, 120), (560, 150)), "UI_Button_Red", children=[
                          ui("Play", rect((0, 0.5), (60, 4), (90, 62), pivot=(0, 0.5)), sprite("UI_Badge_Ad"),
                             comp("IgnoreButtonColorTween")),
                          text_node("Caption", stretch((120, 8, 20, 0)), "免费解锁", 60),
                      ]),
                  ]),
                  button("Close", rect((1, 1), (-90, -200), (120, 120)), "UI_Close", active=False),
                  {**model_stage(), "components": [comp("UiShowModel", modelParent="ModelStage/ModelParent",
                                                         rotateMode=w + "Model")]},
              ])


def node_at(name, position, rotation=None, components=None, children=None):
    from .scene import node
    return node(name, position=position, rotation=rotation, components=components, children=children)


def generate(output):
    output.add("GameShopPanel", "assets/Panels/GameShopPanel.prefab.json", shop_panel())
    output.add("CharItem", "assets/Panels/Items/CharItem.prefab.json", char_item())
    output.add("HatUIItem", "assets/Panels/Items/HatUIItem.prefab.json", hat_item())
    output.add("GameElementPanel", "assets/Panels/GameElementPanel.prefab.json", element_panel())
    output.add("ElementItem", "assets/Panels/Items/ElementItem.prefab.json", element_item())
    output.add("GameUnlockPanel", "assets/Panels/GameUnlockPanel.prefab.json", unlock_panel())
    output.add("GameElementUnlockPanel", "assets/Panels/GameElementUnlockPanel.prefab.json", element_unlock_panel())
