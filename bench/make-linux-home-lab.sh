# A scientist's and system administrator's home beyond the wide home:
# Miniconda and micromamba, R with renv and RStudio, Julia, Jupyter, MATLAB,
# TeX Live, Podman, Docker Desktop, VirtualBox, minikube, Ansible, Terraform,
# kubectl and Thunderbird, with their downloads, caches, logs and crash dumps
# beside the environments, machines, libraries, settings and mail that stay.
# Sourced by bench/make-linux-home-wide.sh, whose put and many it uses ($c is
# the moved cache folder); the cleaned places are listed in
# bench/linux-home-common.sh (lab_locations, lab_kept).

# conda and mamba: downloaded packages and their unpacked folders in pkgs;
# the environments and the base installation stay.
conda_package() {
  local pkgs=$1 name=$2 files=$3
  put "$pkgs/$name.conda" $((files * 40 * kb))
  many "$pkgs/$name/lib" "$files" $((2 * kb)) $((120 * kb)) f- .so
  put "$pkgs/$name/info/index.json" 800
}
for package in numpy-1.26.4-py311h64a7726_0 scipy-1.11.4-py311h64a7726_0 pandas-2.1.4-py311ha02d727_0 \
  python-3.11.7-hab00c5b_1 libopenblas-0.3.25-pthreads_h413a1c8_0 matplotlib-base-3.8.2-py311h54ef318_0; do
  conda_package miniconda3/pkgs "$package" 60
done
put miniconda3/pkgs/urls.txt 4096
many miniconda3/pkgs/cache 4 $((200 * kb)) $((2 * mb)) repodata- .json
many miniconda3/envs/analysis/lib/python3.11/site-packages/numpy 80 $kb $((200 * kb)) m- .py
many miniconda3/bin 10 $((100 * kb)) $mb tool-
put miniconda3/conda-meta/history 8192
put miniconda3/envs/analysis/conda-meta/history 4096
conda_package micromamba/pkgs xtensor-0.24.7-h00ab1b0_0 20
many micromamba/envs/sim/lib 30 $((10 * kb)) $((300 * kb)) lib- .so
put .conda/environments.txt 200
put .conda/pkgs/urls.txt 200

# R: renv's package cache, which projects link into, stays; so do the
# user's library, RStudio's settings and the projects. RStudio's logs go.
many "$c/R/renv/cache/v5/R-4.3/x86_64-pc-linux-gnu/dplyr/1.1.4/0a1b2c3d/dplyr/R" 30 $kb $((40 * kb)) r- .rdb
many "$c/R/renv/cache/v5/R-4.3/x86_64-pc-linux-gnu/ggplot2/3.4.4/4e5f6a7b/ggplot2/R" 30 $kb $((40 * kb)) r- .rdb
many R/x86_64-pc-linux-gnu-library/4.3/data.table/R 20 $kb $((60 * kb)) r- .rdb
many .local/share/rstudio/log 6 $((10 * kb)) $((300 * kb)) rsession-me- .log
put .config/rstudio/rstudio-prefs.json 2048
many Projects/survey/R 10 $kb $((20 * kb)) analysis- .R
put Projects/survey/renv.lock 8192

# Julia: packages and its manifest log (which Pkg reads to collect garbage)
# stay.
many .julia/packages/DataFrames/AbC12/src 30 $kb $((40 * kb)) src- .jl
put .julia/logs/manifest_usage.toml 4096
put .julia/environments/v1.10/Project.toml 400

# Jupyter: connection files of kernels and servers that ended long ago (no
# process has those ids or names them); its cookie secret stays.
for id in 0a1b2c3d-1111-4e5f-8a9b-0c1d2e3f4a5b 6a7b8c9d-2222-4e5f-8a9b-0c1d2e3f4a5b \
  1e2f3a4b-3333-4e5f-8a9b-0c1d2e3f4a5b; do
  put ".local/share/jupyter/runtime/kernel-$id.json" 300
done
put .local/share/jupyter/runtime/jpserver-4999999.json 600
put .local/share/jupyter/runtime/jpserver-4999999-open.html 900
put .local/share/jupyter/runtime/jupyter_cookie_secret 44
# A server and its kernel still running (in the bench's process table, made
# by make-linux-home-studio.sh): their files stay.
put .local/share/jupyter/runtime/jpserver-52000.json 600
put .local/share/jupyter/runtime/jpserver-52000-open.html 900
put .local/share/jupyter/runtime/kernel-9c8d7e6f-4444-4e5f-8a9b-0c1d2e3f4a5b.json 300
process 52000 "0::/user.slice/session-2.scope" /usr/bin/python3 /usr/bin/jupyter-lab
process 52001 "0::/user.slice/session-2.scope" /usr/bin/python3 -m ipykernel_launcher -f \
  "$home/.local/share/jupyter/runtime/kernel-9c8d7e6f-4444-4e5f-8a9b-0c1d2e3f4a5b.json"
many Notebooks 12 $((10 * kb)) $((400 * kb)) experiment- .ipynb

# MATLAB: crash dumps and its Java machine's logs in the home.
for i in 18231-1 18231-2 30117-1; do put "matlab_crash_dump.$i" $((90 * kb)); done
for i in 18231 30117 41002; do put "java.log.$i" $((30 * kb)); done
many Documents/MATLAB 15 $kb $((30 * kb)) analysis- .m

# TeX Live: its per-user font caches; the user's own macros stay.
many .texlive2022/texmf-var/luatex-cache/generic/fonts/otl 40 $((50 * kb)) $((400 * kb)) font- .luc
many .texlive2022/texmf-var/fonts/pk/ljfour/public/cm 30 $((2 * kb)) $((20 * kb)) cmr1 .600pk
put .texlive2022/texmf-config/tex/generic/config/language.dat 2048
put texmf/tex/latex/local/mystyle.sty 4096

# Containers and machines: Podman's storage and Docker's settings stay;
# Docker Desktop's logs go. VirtualBox: each machine's logs and its own go,
# the disks and settings stay. minikube: its downloads and logs go, its
# profile and machine stay. Ansible's temporary files go, its collections
# stay.
many .local/share/containers/storage/overlay/0a1b2c3d/diff/usr/lib 60 $((20 * kb)) $((400 * kb)) lib- .so
put .config/containers/registries.conf 1024
many .docker/desktop/log/host 8 $((50 * kb)) $((2 * mb)) com.docker.backend- .log
many .docker/desktop/log/vm 4 $((50 * kb)) $((1 * mb)) console- .log
put .docker/config.json 400
for vm in "Ubuntu 24.04" "Windows 11"; do
  put "VirtualBox VMs/$vm/Logs/VBox.log" $((300 * kb))
  for i in 1 2 3; do put "VirtualBox VMs/$vm/Logs/VBox.log.$i" $((200 * kb)); done
  put "VirtualBox VMs/$vm/Logs/VBoxHardening.log" $((60 * kb))
  put "VirtualBox VMs/$vm/$vm.vbox" 16384
  put "VirtualBox VMs/$vm/$vm.vdi" $((20 * mb))
done
put .config/VirtualBox/VBoxSVC.log $((100 * kb))
for i in 1 2; do put ".config/VirtualBox/VBoxSVC.log.$i" $((80 * kb)); done
put .config/VirtualBox/selectorwindow.log $((40 * kb))
put .config/VirtualBox/VirtualBox.xml 8192
put .minikube/cache/iso/amd64/minikube-v1.32.0-amd64.iso $((30 * mb))
put .minikube/cache/preloaded-tarball/preloaded-images-k8s-v18-v1.28.3-docker-overlay2-amd64.tar.lz4 $((40 * mb))
many .minikube/cache/images/amd64/registry.k8s.io 6 $mb $((5 * mb)) image-
put .minikube/logs/lastStart.txt $((200 * kb))
put .minikube/logs/audit.json $((40 * kb))
put .minikube/profiles/minikube/config.json 2048
put .minikube/machines/minikube/config.json 2048
many .minikube/certs 4 $kb $((2 * kb)) cert- .pem
many .ansible/tmp/ansible-local-4242abcd 6 $kb $((30 * kb)) tmp- .py
put .ansible/collections/ansible_collections/community/general/MANIFEST.json 4096

# Terraform: the plugin cache ~/.terraformrc puts in the cache folder, which
# projects link into, stays; kubectl's discovery cache goes, its settings stay.
printf 'plugin_cache_dir = "$HOME/%s/terraform/plugins"\n' "$c" >"$home/.terraformrc"
made=$((made + 1))
put "$c/terraform/plugins/registry.terraform.io/hashicorp/aws/5.31.0/linux_amd64/terraform-provider-aws" $((25 * mb))
put Projects/infra/main.tf 4096
many .kube/cache/discovery/127.0.0.1_8443 40 $kb $((60 * kb)) api- .json
put .kube/config 4096

# Thunderbird: its cache in the cache folder and its profile's crash dumps
# go; the mail stays.
many "$c/thunderbird/a1b2.default-release/cache2/entries" 200 $kb $((40 * kb)) E
many .thunderbird/a1b2.default-release/minidumps 2 $((200 * kb)) $((600 * kb)) 1a2b-000 .dmp
put ".thunderbird/a1b2.default-release/Mail/Local Folders/Inbox" $((6 * mb))
put .thunderbird/a1b2.default-release/prefs.js 16384
put .thunderbird/profiles.ini 200
