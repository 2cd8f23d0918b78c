"""The world file: the pause menu, the main camera and the menus a mission holds."""
from ndx import Node


class Plain:
    def __init__(self, nodes):
        self._nodes = nodes

    def nodes(self):
        return self._nodes


def build(atlases):
    nodes = [
        Node("Param", [("PauseMenu", "Pause")]),
        # The main camera glides after the craft and zooms out as it aims far (the player file sets the zoom).
        Node("Camera", [("PosCoef", 0.18), ("Zoom", 1.0), ("ZoomCoef", 0.06), ("ZoomMin", 0.6), ("ZoomMax", 1.0)]),
        Node("Menu", [], [Node("File", [("Path", "Data/Menu/Pause.ndx")])]),
    ]
    return {}, {"Data/World/World.ndx": Plain(nodes)}
