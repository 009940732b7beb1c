list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlockPoolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigidbodyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroundSurfaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroundedMoveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsDeterminismTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistrationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JointTest.cpp)
