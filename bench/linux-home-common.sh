# The locations of a Linux desktop's home that the fresh selection cleans, as
# bench/make-linux-home.sh fills them; sourced, not run. Written out here from
# the README's table, not taken from the program, so a location the program
# missed shows as missing coverage. Folders only, none inside another.

# The Linux locations of the cleanup targets.
table_locations=(
  .cache
  .config/google-chrome/Default/GPUCache
  ".config/google-chrome/Profile 1/GPUCache"
  .config/google-chrome/GrShaderCache
  .config/google-chrome/ShaderCache
  .config/google-chrome/component_crx_cache
  ".config/google-chrome/Crash Reports/completed"
  .config/chromium/Default/GPUCache
  .config/Code/Cache
  ".config/Code/Code Cache"
  .config/Code/CachedData
  .config/Code/CachedExtensionVSIXs
  .config/Code/GPUCache
  .config/Code/logs
  .config/Slack/Cache
  ".config/Slack/Code Cache"
  .config/Slack/GPUCache
  .local/share/pnpm/store
  .local/share/Steam/appcache
  .local/share/Steam/depotcache
  .local/share/Steam/logs
  .local/share/Steam/steamapps/shadercache
  .minecraft/webcache2
  .minecraft/logs
)

# Locations that were already where a Linux home keeps them.
other_locations=(
  .npm/_cacache
  .cargo/registry/cache
)

# The program's own folders, which a run writes its history and log into.
program_folders=(
  .local/share/VexoCleaner
  .local/state/VexoCleaner
)
