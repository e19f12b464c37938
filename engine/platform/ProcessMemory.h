// Memory figures of the running process, for long runs that watch their own growth (the
// built-in pilot's memory lines, the soak run).
#pragma once

namespace engine {

/// Resident memory of this process in kilobytes, or -1 where the platform does not tell.
long residentMemoryKilobytes();

}  // namespace engine
