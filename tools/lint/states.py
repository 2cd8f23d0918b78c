"""State programs: the states a program changes to, and the action and condition names its owner knows."""
import core

BUILTIN_CONDITIONS = ("Frame", "State", "End")
OWNERS = {
    "event": (
        ("Enemy", "Telop", "TelopText", "Talk", "PlayerAnime", "EnemyCamera", "DestroyEnemy", "Achieve", "PlayBGM",
         "FadeBGM", "Clear", "GameOver"),
        ("AllDefeat", "AllDelete", "DefeatEnemy", "DeleteEnemy", "EnemyNum", "EnemyPoint", "PlayerPoint",
         "PlayerGround", "Fade", "TelopEnd", "TalkEnd", "PlayerDead"),
    ),
    "enemy": (
        ("MoveTarget", "MoveSelf", "MoveInit", "MovePoint", "MoveCaution", "MoveEnd", "Search", "EndSearch",
         "DamageCaution", "SenceCaution", "Turn", "Attack", "AttackReady", "Alarm", "EventCamera"),
        ("MoveEnd", "ForwardTarget", "RangeTarget", "AngleTarget", "RangeInit", "ForwardCaution", "IsTarget", "IsAttack",
         "IsDamage", "IsSence", "IsCaution", "Dead"),
    ),
    "unit": (
        ("MoveForward", "MoveBack", "MoveUp", "MoveDown", "MoveControl", "Turn", "AddAngle", "ToAir", "Anime", "Gravity",
         "NoGround", "FuelUseRatio", "FieldOut", "Wrecking", "Delete"),
        ("MoveForward", "MoveBack", "MoveUp", "MoveDown", "Move", "Turn", "Ground", "GroundName", "AnimeEnd", "FuelEmpty",
         "Dead", "Destroy"),
    ),
    "attack": (("Gravity", "Speed", "VelDir", "Homing", "Collide", "Attack", "Effect", "ChangeEffect"), ()),
}


class Program:
    def __init__(self, node):
        self.node = node
        self.states = {}  # key -> node
        self.actions = []  # (name, params node)


def read(lint, node, owner, what):
    """Checks the "State" node of a data file run by owner ("event", "enemy", "unit", "attack")."""
    prog = Program(node)
    if node is None:
        return prog
    actions, conditions = ({core.name_key(n) for n in names} for names in OWNERS[owner])
    builtin = {core.name_key(n) for n in BUILTIN_CONDITIONS}
    for state in node.children:
        key = core.name_key(state.name)
        if key in prog.states:
            lint.report(state, "%s: state %s is defined twice (first 8 characters): the later one is dropped"
                        % (what, state.name))
            continue
        prog.states[key] = state
    if core.name_key("Root") not in prog.states:
        lint.report(node, "%s: the program has no \"Root\" state: only \"Resident\" runs" % what)
    for state in prog.states.values():
        for tr in state.children:
            if tr.name == "State":
                target = core.name_key(tr.get("Name", ""))
                if not target:
                    lint.report(tr, "%s: a State action without Name changes nothing" % what)
                elif target not in prog.states:
                    lint.report(tr, "%s: state %s changes to %s, which the program lacks: the change stays pending "
                                "for good" % (what, state.name, tr.get("Name")))
            elif core.name_key(tr.name) not in actions:
                lint.report(tr, "%s: action %s means nothing to %s programs" % (what, tr.name, owner))
            prog.actions.append((tr.name, tr))
            for cond in tr.children:
                if cond.name == "State":
                    if core.name_key(cond.get("Name", "")) not in prog.states:
                        lint.report(cond, "%s: condition State names %s, which the program lacks"
                                    % (what, cond.get("Name", "")))
                elif core.name_key(cond.name) not in builtin | conditions:
                    lint.report(cond, "%s: condition %s means nothing to %s programs: it is never true"
                                % (what, cond.name, owner))
    return prog
