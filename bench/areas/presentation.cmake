# The presentation kits: mask generation and a coin burst's per-frame tick.
qv_bench(presentation_masks LIBS kit_transitions)
qv_bench(presentation_coin_burst LIBS kit_coins)
