def build(atlases):
    return {}, {}
