"""The play scene's combat: the forms' weapons, powers and health, their buttons, the HUD's bars, the shared
pool and shatterer, and the opponents and pickups placed in the first levels of each campaign."""
from scene_kit import obj, comp, call, text, image, place, hold_button, TOP_LEFT
import scene_opponents as opponents_table

HUD = "/Canvas/Hud"
SETS = {"robot": f"{HUD}/RobotControls", "car": f"{HUD}/CarControls", "deer": f"{HUD}/DeerControls"}
ROBOT_POWERS = f"{SETS['robot']}/Powers"
DEER_POWERS = f"{SETS['deer']}/Powers"
CAR_POWERS = f"{SETS['car']}/Boosts/Powers"
WEAPONS = "/PlayerWeapons"
# Garage colours by robot id, for the guns the forms carry (ids 0..5).
GUN_COLORS = [[0.45, 0.3, 0.18, 1], [0.2, 0.35, 0.85, 1], [0.2, 0.65, 0.3, 1], [0.8, 0.15, 0.15, 1],
              [0.9, 0.78, 0.15, 1], [0.55, 0.25, 0.75, 1]]
BROWN_BLUE_GREEN_RED = ["Brown", "Blue", "Green", "Red"]
ROBOT_IDS = range(6)
# What the avatar's own shots fly through.
PLAYER_SIDE = ["Player", "HitBox", "Bullet", "point"]
# The avatar's guns find an opponent a little off their line: on a phone nobody aims to the degree.
AIM_ASSIST = dict(aimAssist=30, aimRange=50, aimHeight=1.2, aimTags=["Enemy", "sniper"])

# ---- The forms --------------------------------------------------------------------------------------


def sound(name, clip, volume=1.0):
    return obj(name, [comp("AudioSource", clip=clip, volume=volume)])


def launcher(path, projectile, at, rate, clip, spread=1.5):
    return obj(path.rsplit("/", 1)[1], [comp("WeaponLauncher", projectile=projectile, fireRate=rate, spread=spread,
                                             muzzleEffect="MuzzleFlash", sound=f"{path}/Sound:AudioSource",
                                             **AIM_ASSIST)],
               [sound("Sound", clip, 0.6)], position=list(at))


def gun_sets(form_path, height, forward, side, clip):
    """One set of two launchers per robot id: the selected robot's set is shown, its projectiles wear its
    colours. The car fires missiles, the walkers bullets."""
    sets = []
    for rid in ROBOT_IDS:
        projectile = (f"PlayerMissile{rid}" if form_path == "/carPlayer" else f"PlayerBullet{rid}")
        guns = [launcher(f"{form_path}/Guns/Set{rid}/{n}", projectile, (x, height, forward),
                         4 if form_path == "/carPlayer" else 6, clip)
                for n, x in (("Left", -side), ("Right", side))]
        sets.append(obj(f"Set{rid}", children=guns, active=rid == 0))
    return sets


def gun_model(form_path, height, forward):
    return obj("GunModel", [comp("MeshRenderer", mesh="cylinder", materials=[{"color": GUN_COLORS[0]}]),
                            comp("materialReplacer", gunMaterials=[{"color": c}
                                                                   for c in GUN_COLORS])],
               position=[0, height, forward - 0.3], rotation=[90, 0, 0], scale=[0.18, 0.35, 0.18])


def guns(form_path, height, forward, side, clip):
    return obj("Guns", [comp("PlayerBulletHandler", **{f"bullet{i + 1}": f"{form_path}/Guns/Set{i}"
                                                        for i in ROBOT_IDS})],
               gun_sets(form_path, height, forward, side, clip) + [gun_model(form_path, height, forward)])


def damage_collider(name, at, radius, damaging=True):
    components = [comp("SphereCollider", enabled=False, radius=radius, isTrigger=True)]
    if damaging:
        components.append(comp("kickPowerDamage"))
    return obj(name, components, position=list(at))


def voltage():
    return {"name": "Voltage", "template": "VoltageParticles", "active": False}


def robot_extras():
    p = "/Player"
    powers = comp("playerFireEfectSc", playerAnim=f"{p}:AnimationController", footCollider=f"{p}/Foot",
                  fire="SpellFire", stompFire="StompFire", spawnPos=f"{p}/SpawnPos",
                  kickBtn=f"{ROBOT_POWERS}/Robot3:Button", StompBtn=f"{ROBOT_POWERS}/Robot0:Button",
                  kickFilling=f"{ROBOT_POWERS}/Robot3/Filling:Image",
                  StompFilling=f"{ROBOT_POWERS}/Robot0/Filling:Image", turtle=f"{p}/Body",
                  stompSound=f"{p}/Sounds/Stomp:AudioSource", playerCamera="/rbCamera/Lens",
                  KickEffect=f"{p}/KickEffect")
    health = comp("DamageManagerPlayer", Effect="Explosion", HP=400, sprintBoost=18,
                  boostParent=f"{HUD}/Boost/Icon:Image", boostTime=8, voltageParticles=f"{p}/Voltage",
                  powerSound=f"{p}/Sounds/Power:AudioSource")
    children = [
        damage_collider("Foot", (0, 0.7, 0.9), 0.7),
        obj("SpawnPos", position=[0, 0.2, 1.2]),
        {"name": "KickEffect", "template": "KickEffect", "active": False, "position": [0, 0.7, 0.9]},
        voltage(),
        guns(p, 1.3, 0.6, 0.45, "shot_gun"),
        obj("Minigun", [comp("WeaponLauncher", fireRate=12, spread=2.5, muzzleEffect="MuzzleFlash",
                             sound=f"{p}/Minigun/Sound:AudioSource", ray=True, range=60, rayDamage=6,
                             tracer="MinigunTracer", hitEffect="HitSparks", ignoreTags=PLAYER_SIDE,
                             **AIM_ASSIST),
                        comp("miniGunFire")], [sound("Sound", "shot_laser", 0.35)], position=[0.5, 1.2, 0.7]),
        obj("Sounds", children=[sound("Stomp", "explosion_small"), sound("Power", "pickup")]),
    ]
    return [powers, health, comp("StandsUntilPlay")], children


def deer_extras():
    p = "/deerPlayer"
    powers = comp("playerFireEfectSc", playerAnim=f"{p}:AnimationController", footCollider=f"{p}/Hooves",
                  HornCollider=f"{p}/Horn", fire="SpellFire", stompFire="StompFire", spawnPos=f"{p}/SpawnPos",
                  deerKickSound=f"{p}/Sounds/Kick:AudioSource", playerCamera="/rbCamera/Lens",
                  KickEffect=f"{p}/KickEffect")
    health = comp("DamageManagerTurtle", Effect="Explosion", HP=300, boostParent=f"{HUD}/Boost/Icon:Image",
                  boostTime=8, voltageParticles=f"{p}/Voltage", powerSound=f"{p}/Sounds/Power:AudioSource",
                  deerfoot2sound=f"{p}/SecondStep", ass2=f"{p}/RunSound:AudioSource")
    children = [
        damage_collider("Hooves", (0, 0.6, -1.0), 0.8),
        damage_collider("Horn", (0, 1.3, 1.1), 0.6),
        obj("SpawnPos", position=[0, 0.2, 1.4]),
        {"name": "KickEffect", "template": "KickEffect", "active": False, "position": [0, 0.6, -1.0]},
        voltage(),
        guns(p, 1.2, 1.0, 0.35, "shot_cannon"),
        obj("Sounds", children=[sound("Kick", "hit"), sound("Power", "pickup")]),
    ]
    return [powers, health, comp("StandsUntilPlay")], children


def car_extras():
    # The boost is a held button (pressed and released), not a tap button, so boostBtn stays empty.
    p = "/carPlayer"
    health = comp("DamageManagerCar", Effect="Explosion", HP=500, boostParent=f"{HUD}/Boost/Icon",
                  boostTime=8, voltageParticles=f"{p}/Voltage",
                  CarCamera="/carCmera", NosParticles=f"{p}/Nos", GasBtn=f"{SETS['car']}/Gas",
                  powerSound=f"{p}/Sounds/Power:AudioSource")
    children = [
        voltage(),
        {"name": "Nos", "template": "NosParticles", "active": False, "position": [0, 0.6, -2.2]},
        guns(p, 1.1, 2.2, 0.7, "shot_cannon"),
        obj("Sounds", children=[sound("Power", "pickup")]),
    ]
    return [health, comp("StandsUntilPlay")], children


def player_weapons():
    """The fire buttons' launchers of every form by robot id (brown, blue, green, red)."""
    fields = {}
    for form, path in (("Robot", "/Player"), ("Car", "/carPlayer"), ("Turtle", "/deerPlayer")):
        for rid, color in enumerate(BROWN_BLUE_GREEN_RED):
            fields[f"{color}{form}"] = [f"{path}/Guns/Set{rid}/{side}:WeaponLauncher" for side in ("Left", "Right")]
    return obj("PlayerWeapons", [comp("multipleFireWorking", **fields)])


def fire(op):
    return call(WEAPONS, "multipleFireWorking", op)


def powers_call(form_path, op):
    return call(form_path, "playerFireEfectSc", op)


def car_health(op):
    return call("/carPlayer", "DamageManagerCar", op)


# ---- The buttons --------------------------------------------------------------------------------------

def power_button(name, label, rect, *bindings, gauge=False):
    """A round power button, hidden until the level shows it; a cooldown gauge fills over the ones that
    have one."""
    children = [text("Label", label, 20)]
    if gauge:
        children.insert(0, obj("Filling", [comp("RectPlacement", anchorMin=[0, 0], anchorMax=[1, 1],
                                                pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                                           comp("Image", sprite="circle", color=[0, 0, 0, 0.55],
                                                fillMethod="radial", fillAmount=0)]))
    return obj(name, [place(*rect, anchor=(1, 1)), comp("Image", sprite="circle", color=[0.85, 0.35, 0.1, 0.85]),
                      comp("Button", onClick=list(bindings))], children, active=False)


def locked_power(holder, name, label, rect, mission, *bindings, gauge=False):
    """A power button and, in its place while it is hidden, its grey lock face: a tap on the face (or the
    power's key) tells when the power unlocks."""
    note = f"{label}: unlocks at mission {mission}"
    def band(top, bottom):
        return comp("RectPlacement", anchorMin=[0, top], anchorMax=[1, bottom], pivot=[0.5, 0.5], position=[0, 0],
                    size=[0, 0])
    face = obj(f"{name}Lock", [place(*rect, anchor=(1, 1)), comp("Image", sprite="circle", color=[0.3, 0.3, 0.34, 0.8]),
                               comp("Button", onClick=[call("/GameManager", "GameManager", "SecondMshShw", note, 2.0)])],
               [obj("Label", [band(0.12, 0.55), comp("Text", text=label, fontSize=18, color=[0.8, 0.8, 0.82, 1])]),
                obj("Mission", [band(0.52, 0.88), comp("Text", text=f"M{mission}", fontSize=16,
                                                       color=[1, 0.85, 0.3, 1])])])
    power = power_button(name, label, rect, *bindings, gauge=gauge)
    power["components"].append(comp("PowerLock", lockFace=f"{holder}/{name}Lock"))
    return [face, power]


def slot(i):
    """Power slots in a row between the minimap and the transformation buttons, from the right."""
    return (1184 - i * 84, 396, 76, 76)


def robot_powers():
    p = "/Player"
    # The missions that first show each button (the level controller's unlock table).
    h = ROBOT_POWERS
    return obj("Powers", children=locked_power(h, "Robot0", "Stomp", slot(0), 3, powers_call(p, "Stomp"), gauge=True)
               + locked_power(h, "Robot3", "Kick", slot(1), 9, powers_call(p, "Kick"), gauge=True)
               + locked_power(h, "Robot4", "Spell", slot(2), 5, powers_call(p, "SpeelFire"))
               + locked_power(h, "Robot5", "Fire", slot(3), 2, fire("FireFunction")))


def deer_powers():
    p = "/deerPlayer"
    h = DEER_POWERS
    return obj("Powers", children=locked_power(h, "Deer0", "Fire", slot(0), 6, fire("FireFunctionTurtle"))
               + locked_power(h, "Deer1", "Kick", slot(1), 2, powers_call(p, "DeetKick"))
               + locked_power(h, "Deer3", "Horn", slot(2), 3, powers_call(p, "DeerHIt")))


def car_boosts():
    """The car's nitro and boost (always there while driving) and its fire, shown once earned."""
    return obj("Boosts", active=False, children=[
        hold_button("Nitro", "Nos", "Nitro", slot(0), [car_health("NosFun")], [car_health("NormalNos")],
                    (0.2, 0.55, 0.95, 0.85), label_size=20),
        hold_button("Boost", "Boost", "Boost", slot(1), [car_health("boostPress")], [car_health("boosUnPress")],
                    (0.95, 0.75, 0.1, 0.85), label_size=20),
        obj("Powers", children=locked_power(CAR_POWERS, "Car0", "Fire", slot(2), 7, fire("FireFunctionCar"))),
    ])


# The level controller shows these as they are earned. Slots share buttons: the robot's minigun is always
# on screen, so its two spare slots show the spell; the deer's kick fills its two leg slots.
ROBOT_POWER_BUTTONS = [f"{ROBOT_POWERS}/Robot{i}" for i in (0, 4, 4, 3, 4, 5)]
DEER_POWER_BUTTONS = [f"{DEER_POWERS}/Deer{i}" for i in (0, 1, 1, 3)]
CAR_POWER_BUTTONS = [f"{CAR_POWERS}/Car0"]


def power_handler():
    return obj("PowerHandler", [comp("powerHandlerforTFmode", deerpowers=DEER_POWER_BUTTONS,
                                     carpowers=CAR_POWER_BUTTONS, robotPoers=ROBOT_POWER_BUTTONS)])


def key_presses(press):
    """Keys for the power buttons: the first shown, interactable one of each list takes the press; a
    locked power's key falls through to its lock face, which says when it unlocks."""
    def with_locks(buttons):
        return buttons + [b + "Lock" for b in buttons]
    return [
        press("Fire1", "Fire1", with_locks([f"{ROBOT_POWERS}/Robot5", f"{DEER_POWERS}/Deer0", f"{CAR_POWERS}/Car0"])),
        press("Fire2", "Fire2", with_locks([f"{ROBOT_POWERS}/Robot3", f"{DEER_POWERS}/Deer1"])),
        press("Fire3", "Fire3", with_locks([f"{ROBOT_POWERS}/Robot0", f"{DEER_POWERS}/Deer3"])),
        press("Spell", "Spell", with_locks([f"{ROBOT_POWERS}/Robot4"])),
    ]


# ---- HUD ----------------------------------------------------------------------------------------------

def bars():
    def bar(name, y, color, icon=None):
        children = [image("Bar", "rectangle", color=color, extra=[])]
        children[0]["components"][1]["fields"].update(fillMethod="horizontal", fillAmount=1)
        if icon:
            children.append(icon)
        return image(name, "rounded", rect=(16, y, 260, 22), color=[0, 0, 0, 0.5], anchor=TOP_LEFT,
                     children=children)
    icon = image("Icon", "star", rect=(262, -8, 36, 36), color=[1, 0.9, 0.2, 1], anchor=TOP_LEFT, active=False)
    boost = bar("Boost", 196, [1, 0.85, 0.15, 1], icon)
    boost["children"][0]["components"][1]["fields"]["fillAmount"] = 0
    return [bar("Health", 168, [0.25, 0.9, 0.35, 1]), boost]


# ---- Shared services of the play scene -----------------------------------------------------------------

POOLED = [(f"PlayerBullet{i}", 16) for i in ROBOT_IDS] + [(f"PlayerMissile{i}", 6) for i in ROBOT_IDS] + [
    ("MinigunTracer", 16), ("MuzzleFlash", 12), ("HitSparks", 16), ("Explosion", 8), ("EnemyBullet", 12)]


def services():
    return [obj("ObjectPool", [comp("ObjectPool", prewarm=[n for n, _ in POOLED], prewarmCounts=[c for _, c in POOLED])]),
            obj("MeshShatter", [comp("MeshShatter", maxFragments=160, fragmentLife=3)]),
            power_handler(), player_weapons()]


# ---- Opponents and pickups in the levels ---------------------------------------------------------------

def placed(template, name, x, z, facing=180, extra=None):
    o = {"template": template, "name": name, "position": [x, 0, z], "rotation": [0, facing, 0]}
    if extra:
        o["components"] = extra
    return o


def opponents(level, x, z, path):
    """Who fights in a level (see scene_opponents), a cage and a jeep where animals wait, a rampage area
    where the LM campaign wants one, and the pickups."""
    out = opponents_table.roster(level, x, z)
    if level.number == 2 and level.campaign in ("Story", "Mission"):
        out.append(placed("AnimalCage", "Cage", x - 9.5, z + 14, 90))
        out.append(placed("Jeep", "Jeep", x + 4, z + 12, 0))
    if level.cage_prop:
        # The mission briefing this level borrows speaks of a caged animal: its cage stands by the street.
        out.append(placed("AnimalCage", "Cage", x - 9.5, z + 40, 90))
    if level.rampage:
        # Beyond the last group: it sends robots until, with the level's own, two more than the kill count
        # have stood in the street.
        last = max(p.along for p in level.opponents)
        cap = max(opponents_table.RAMPAGE_CAP, level.target + 2 - len(level.opponents))
        out.append(opponents_table.rampage(path, x, z, last + 20, cap))
    return out + pickups(level, x, z)


def pickups(level, x, z):
    """The boost by the start (early levels only), a health pickup a little ahead and more between the
    groups of opponents, fewer as the campaign goes on."""
    out = [placed("BoostPickup", "Boost", x + 4, z + 4)] if level.boost else []
    out.append(placed("PowerPickup", "Power", x - 4, z + 16))
    for i, (across, along) in enumerate(level.health):
        out.append(placed("PowerPickup", f"Health{i + 1}", x + across, round(z + along, 2)))
    return out


# ---- The powers overview (on the pause panel) ------------------------------------------------------------

OVERVIEW = [  # (name, label, detail, lock field, panel field, click operation)
    ("RobotMissile", "R-Fire", "Robot fire: twin guns in your robot's colours.", "dummyRmissle", "robotmisslepanel",
     "OnClickRMissle"),
    ("RobotFoot", "Kick", "Robot kick: a kick that flattens any robot.", "dummyRfoot", "robotfootepanel",
     "OnClickRfoot"),
    ("CarMissile", "C-Fire", "Car missiles: homing rockets from the bonnet.", "dummyCarMissle", "carmisslepanel",
     "onclickcarmissle"),
    ("DeerHead", "Horn", "Deer horns: butt whatever stands in front.", "dummydeerhead", "deerheadpanel",
     "onclickdeerhead"),
    ("DeerJump", "Leap", "Deer kick: both hind legs, straight back.", "dummydeerjump", "deerjumppanel",
     "onclickdeerjump"),
    ("DeerMissile", "D-Fire", "Deer fire: a bolt from between the antlers.", "dummydeermissle", "deermisslepanel",
     "onclickdeermissle"),
]


# The overview earns each badge once the mission level is past its threshold: the first mission that shows it.
OVERVIEW_UNLOCKS = [2, 9, 7, 3, 5, 6]


def powers_overview(parent):
    """Six earned-power badges; a lock covers those not yet earned, a tap shows what the power does."""
    p = f"{parent}/Powers"
    fields, badges, details = {}, [], []
    for i, (name, label, detail, lock, panel_field, op) in enumerate(OVERVIEW):
        x = 385 + i * 88
        badges.append(obj(name, [place(x, 610, 76, 76), comp("Image", sprite="circle", color=[0.85, 0.35, 0.1, 0.9]),
                                 comp("Button", onClick=[call(p, "DummyPowerHandler", op)])],
                          [text("Label", label, 18),
                           # Opaque: the power's name must not show through before it is earned.
                           image("Lock", "circle", color=[0.1, 0.1, 0.12, 1], children=[text("Label", "?", 30)])]))
        details.append(text(f"{name}Detail", detail, 22, rect=(340, 560, 600, 40), active=False))
        # What a locked badge says in place of its detail: the mission after which the overview earns it.
        details.append(text(f"{name}Locked", f"{label}: unlocks at mission {OVERVIEW_UNLOCKS[i]}", 22,
                            rect=(340, 560, 600, 40), color=[1, 0.85, 0.3, 1], active=False))
        fields[lock] = f"{p}/{name}/Lock"
        fields[panel_field] = f"{p}/{name}Detail"
    fields["lockNotes"] = [f"{p}/{name}Locked" for name, *_ in OVERVIEW]
    return obj("Powers", [comp("DummyPowerHandler", **fields)], badges + details)
