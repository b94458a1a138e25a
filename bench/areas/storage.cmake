# The stored preferences with many entries: the JSON reader's parse of their file, loading
# it and saving it.
qv_bench(storage_prefs LIBS engine_storage engine_json engine_files engine_log)
