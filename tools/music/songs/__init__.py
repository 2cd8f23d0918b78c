"""One module a song; each has song() returning a compose.Song."""
