# The meta economy: wallet changes, win quotes and a daily gift claim through its record.
qv_bench(meta_claims LIBS quorvel_meta_economy kit_save engine_storage engine_log)
