// Not packed: the web folder's own tests.
