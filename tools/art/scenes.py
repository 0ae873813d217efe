def pieces():
    return {}
